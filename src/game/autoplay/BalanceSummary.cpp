/*
 * Condenses the records of a balance run into one summary per arena and marks the arenas that
 * stand out. SummarizeBalance works in two passes: the first computes each arena's own shares,
 * averages and time spread, the second compares its win rate with the median of the others. The
 * second pass needs the rates of the whole table, so the two can't be merged. FlagName and
 * SummaryLine turn the results into text.
 */
#include "game/autoplay/BalanceSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count takes the mean of the middle two: 0.2 and 0.4 give 0.3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

float Quantile(const std::vector<float>& sorted, double q)
{
    // The input must be sorted and not empty, as the size minus one would wrap round. For 10, 20,
    // 30, 40 and q = 0.25 the position is 0.75, which gives 17.5.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<size_t>(std::floor(at));
    const size_t high = std::min(low + 1, sorted.size() - 1);
    return static_cast<float>(sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low)));
}

ArenaSummary Summarize(const ArenaPlays& plays)
{
    ArenaSummary s;
    s.level = plays.level;
    s.arena = plays.arena;
    s.missing = plays.missing;
    s.rounds = static_cast<int>(plays.rounds.size());
    std::vector<float> times;
    for (const RoundRecord& r : plays.rounds) {
        // Whatever is neither "win" nor "defeat" counts as a draw, so the three counts add up to
        // the rounds.
        const ArenaSummary::Outcome outcome = r.outcome == "win"      ? ArenaSummary::Outcome::Win
                                              : r.outcome == "defeat" ? ArenaSummary::Outcome::Defeat
                                                                      : ArenaSummary::Outcome::Draw;
        s.wins += outcome == ArenaSummary::Outcome::Win;
        s.defeats += outcome == ArenaSummary::Outcome::Defeat;
        s.draws += outcome == ArenaSummary::Outcome::Draw;
        s.roundTimes.push_back({r.time, outcome});
        s.heroCuts += r.heroCuts;
        s.enemyCuts += r.enemyCuts;
        times.push_back(r.time);
    }
    if (s.rounds > 0) {
        const auto n = static_cast<double>(s.rounds);
        s.winRate = s.wins / n;
        s.defeatRate = s.defeats / n;
        s.drawRate = s.draws / n;
        // Up to here the cuts are totals; now they become averages per round.
        s.heroCuts /= n;
        s.enemyCuts /= n;
    }
    s.time = SpreadOf(std::move(times));
    return s;
}

} // namespace

ArenaSummary::Spread SpreadOf(std::vector<float> values)
{
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values.front(), Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75), values.back()};
}

std::vector<ArenaSummary> SummarizeBalance(const BalanceRun& run)
{
    std::vector<ArenaSummary> arenas;
    for (const ArenaPlays& plays : run.arenas)
        arenas.push_back(Summarize(plays));
    for (ArenaSummary& a : arenas) {
        if (a.rounds == 0) continue;
        // The arena itself is left out, so an outlier doesn't pull the median towards itself. With
        // rates 0.2, 0.6 and 0.8 the first is held against 0.7, a gap of -0.5.
        std::vector<double> others;
        for (const ArenaSummary& b : arenas)
            if (&b != &a && b.rounds > 0) others.push_back(b.winRate);
        if (others.empty()) continue;
        a.othersWinRate = Median(others);
        const double gap = a.winRate - a.othersWinRate;
        // A gap of exactly the threshold is not flagged.
        if (gap < -FarFromTheRest)
            a.flag = ArenaSummary::Flag::TooHard;
        else if (gap > FarFromTheRest)
            a.flag = ArenaSummary::Flag::TooEasy;
    }
    return arenas;
}

const char* FlagName(ArenaSummary::Flag flag)
{
    switch (flag) {
    case ArenaSummary::Flag::TooHard:
        return "too hard";
    case ArenaSummary::Flag::TooEasy:
        return "too easy";
    case ArenaSummary::Flag::None:
        break;
    }
    return "";
}

std::string SummaryLine(const ArenaSummary& a)
{
    if (a.missing)
        return fmt::format("{:<10}  level {:>2}  missing: Levels/{} not found", a.arena, a.level + 1, a.arena);
    // The name is padded to ten characters but not cut, and the separator before the flag appears
    // only when there is one.
    return fmt::format(
        "{:<10}  level {:>2}  rounds {}  win {:.2f} defeat {:.2f} draw {:.2f}  time {:.1f} s  cuts hero {:.1f} "
        "enemy {:.1f}{}{}",
        a.arena, a.level + 1, a.rounds, a.winRate, a.defeatRate, a.drawRate, a.time.median, a.heroCuts, a.enemyCuts,
        a.flag == ArenaSummary::Flag::None ? "" : "  ", FlagName(a.flag));
}
