#pragma once
// What a designer reads off a balance run, per arena: how its rounds ended, how long they took,
// how many parts each fighter lost, and whether its win rate stands far from the other arenas'.

#include "game/autoplay/BalanceRun.h"

#include <string>
#include <vector>

struct ArenaSummary {
    enum class Flag { None, TooHard, TooEasy };
    enum class Outcome { Win, Defeat, Draw };
    struct TimedRound {
        float time = 0;
        Outcome outcome = Outcome::Draw;
    };
    // Five-number summary of the round times, in game seconds.
    struct Spread {
        float min = 0, lowerQuartile = 0, median = 0, upperQuartile = 0, max = 0;
    };

    int level = 0;
    std::string arena;
    bool missing = false;
    int rounds = 0;
    int wins = 0, defeats = 0, draws = 0;
    double winRate = 0, defeatRate = 0, drawRate = 0;
    Spread time;
    std::vector<TimedRound> roundTimes; // every round, in the order played
    double heroCuts = 0, enemyCuts = 0; // parts lost per round, on average
    double othersWinRate = 0;           // the median win rate of the other arenas played
    Flag flag = Flag::None;
};

// An arena whose win rate is this far (a fraction) from the median of the other arenas' is flagged.
inline constexpr double FarFromTheRest = 0.25;

std::vector<ArenaSummary> SummarizeBalance(const BalanceRun& run);
// The five-number summary of the values (linear interpolation between order statistics); zeros
// for none.
ArenaSummary::Spread SpreadOf(std::vector<float> values);
// One line for the terminal, e.g.
// "Arena03     level  3  rounds 20  win 0.45 defeat 0.40 draw 0.15  time 4.2 s  cuts hero 0.8 enemy 1.9  too hard"
// (time: the median round).
std::string SummaryLine(const ArenaSummary& arena);
const char* FlagName(ArenaSummary::Flag flag);
