#pragma once
// The balance report as one self-contained page (XHTML, the charts inline as SVG, no outside
// files): outcome shares, round times and parts cut per arena, with the arenas whose win rate
// stands far from the rest called out at the top.

#include "game/autoplay/BalanceRun.h"
#include "game/autoplay/BalanceSummary.h"

#include <string>
#include <vector>

// arenas summarize run; options are those the run was asked for (the plays before the cap, the
// seed, the bot).
std::string BalancePageHtml(const BalanceRun& run, const std::vector<ArenaSummary>& arenas,
                            const BalanceOptions& options);
