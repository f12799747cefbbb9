#pragma once
// The balance page's charts, plotted by PLplot on its SVG device into memory: one SVG element
// each (no XML prolog), to be embedded in the page. Arenas run along the x axis in table order,
// missing ones keep their place and are marked.

#include "game/autoplay/BalanceSummary.h"

#include <string>
#include <vector>

// Stacked bars: the share of wins, defeats and draws per arena; flagged arenas on a tinted band.
std::string OutcomeChartSvg(const std::vector<ArenaSummary>& arenas);
// Box plots of the round times per arena: quartile box, median line, whiskers to the extremes.
std::string RoundTimeChartSvg(const std::vector<ArenaSummary>& arenas);
// Side-by-side bars: the parts hero and enemy lost per round, on average.
std::string CutsChartSvg(const std::vector<ArenaSummary>& arenas);
