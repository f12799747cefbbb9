// What the balance page and the terminal say about a run, from hand-made rounds.

#include "game/autoplay/BalanceSummary.h"

#include <gtest/gtest.h>

namespace {

// The defaults give 4 seconds and no cuts. Tests that set only outcomes rely on them: they are the
// "time 4.0 s" and the 0.0 cuts in the expected terminal line.
RoundRecord Round(const char* outcome, float time = 4.0f, int heroCuts = 0, int enemyCuts = 0)
{
    RoundRecord r;
    r.outcome = outcome;
    r.time = time;
    r.heroCuts = heroCuts;
    r.enemyCuts = enemyCuts;
    return r;
}

// An arena whose rounds have the given outcomes: 'w' win, 'd' defeat, '-' draw.
ArenaPlays Arena(const std::string& name, std::string_view outcomes)
{
    // An empty string gives an arena without rounds, and a character other than 'w' or 'd' counts
    // as a draw.
    ArenaPlays a;
    a.arena = name;
    for (char c : outcomes)
        a.rounds.push_back(Round(c == 'w' ? "win" : c == 'd' ? "defeat" : "draw"));
    return a;
}

BalanceRun RunOf(std::vector<ArenaPlays> arenas)
{
    BalanceRun run;
    // Levels are numbered from 0 by position, replacing whatever the arena held. The terminal line
    // counts from 1, so the arena at index 1 prints as level 2.
    for (size_t i = 0; i < arenas.size(); ++i)
        arenas[i].level = static_cast<int>(i);
    run.arenas = std::move(arenas);
    return run;
}

} // namespace

TEST(BalanceSummary, RatesTimesAndCutsPerArena)
{
    ArenaPlays a = Arena("Arena01", "");
    // Cuts are averaged over all four rounds, not just the wins: hero (0 + 2 + 1 + 1) / 4 = 1.0,
    // enemy (3 + 1 + 0 + 2) / 4 = 1.5. The sorted times are 2, 3, 4, 6, so the median is (3 + 4) /
    // 2 = 3.5.
    a.rounds = {Round("win", 4.0f, 0, 3), Round("defeat", 2.0f, 2, 1), Round("draw", 6.0f, 1, 0),
                Round("win", 3.0f, 1, 2)};
    const std::vector<ArenaSummary> s = SummarizeBalance(RunOf({a}));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].rounds, 4);
    EXPECT_DOUBLE_EQ(s[0].winRate, 0.5);
    EXPECT_DOUBLE_EQ(s[0].defeatRate, 0.25);
    EXPECT_DOUBLE_EQ(s[0].drawRate, 0.25);
    EXPECT_DOUBLE_EQ(s[0].heroCuts, 1.0);
    EXPECT_DOUBLE_EQ(s[0].enemyCuts, 1.5);
    EXPECT_FLOAT_EQ(s[0].time.min, 2.0f);
    EXPECT_FLOAT_EQ(s[0].time.median, 3.5f);
    EXPECT_FLOAT_EQ(s[0].time.max, 6.0f);
    EXPECT_EQ(s[0].flag, ArenaSummary::Flag::None) << "one arena has no others to stand apart from";
}

TEST(BalanceSummary, SpreadInterpolatesBetweenRoundTimes)
{
    // A quartile sits at its fraction of the way from the first to the last sorted time. For 1 and
    // 2 the lower one is 1 + 0.25 * (2 - 1) = 1.25. The five times come unsorted to show that
    // order doesn't matter, and no times at all give zeros.
    const struct {
        std::vector<float> times;
        ArenaSummary::Spread spread;
    } cases[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{5.0f}, {5, 5, 5, 5, 5}},
        {{4.0f, 1.0f, 3.0f, 2.0f, 5.0f}, {1, 2, 3, 4, 5}},
        {{1.0f, 2.0f}, {1, 1.25f, 1.5f, 1.75f, 2}},
    };
    for (const auto& c : cases) {
        const ArenaSummary::Spread s = SpreadOf(c.times);
        EXPECT_FLOAT_EQ(s.min, c.spread.min) << c.times.size();
        EXPECT_FLOAT_EQ(s.lowerQuartile, c.spread.lowerQuartile) << c.times.size();
        EXPECT_FLOAT_EQ(s.median, c.spread.median) << c.times.size();
        EXPECT_FLOAT_EQ(s.upperQuartile, c.spread.upperQuartile) << c.times.size();
        EXPECT_FLOAT_EQ(s.max, c.spread.max) << c.times.size();
    }
}

// Each arena is judged against the median of the others; missing arenas are not among them.
TEST(BalanceSummary, FlagsArenasWhoseWinRateIsFarFromTheOthers)
{
    // A missing arena still gets its own summary, so the arena after it keeps its index.
    ArenaPlays missing = Arena("Gone", "");
    missing.missing = true;
    const std::vector<ArenaSummary> s = SummarizeBalance(RunOf({
        Arena("A", "wwww"),
        Arena("B", "wwwd"),
        Arena("C", "wdd-"),
        Arena("D", "www-"),
        missing,
        Arena("E", "wwww"),
    }));
    // C wins 0.25 against a median of 0.875 for the others, a gap of 0.625. A wins 1 against 0.75,
    // the median of 0.75, 0.25, 0.75 and 1; that gap of 0.25 is not enough for a flag.
    const ArenaSummary::Flag expected[] = {ArenaSummary::Flag::None,    ArenaSummary::Flag::None,
                                           ArenaSummary::Flag::TooHard, ArenaSummary::Flag::None,
                                           ArenaSummary::Flag::None,    ArenaSummary::Flag::None};
    ASSERT_EQ(s.size(), std::size(expected));
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].flag, expected[i]) << s[i].arena;
    EXPECT_DOUBLE_EQ(s[2].othersWinRate, 0.875) << "median of 1, 0.75, 0.75, 1 without the missing arena";
    EXPECT_EQ(s[4].rounds, 0);

    // The mirror: one easy arena among hard ones; a gap of exactly the threshold is not flagged.
    const std::vector<ArenaSummary> easy = SummarizeBalance(RunOf({
        Arena("A", "dddd"),
        Arena("B", "wddd"),
        Arena("C", "wwww"),
        Arena("D", "dddd"),
    }));
    // C wins every round while the others' rates of 0, 0.25 and 0 have a median of 0.
    EXPECT_EQ(easy[2].flag, ArenaSummary::Flag::TooEasy);
    EXPECT_EQ(easy[1].flag, ArenaSummary::Flag::None) << "0.25 above the median of 0, 0, 1 is not far";
}

TEST(BalanceSummary, TerminalLineNamesTheArenaItsRatesAndItsFlag)
{
    ArenaPlays gone = Arena("Arena99", "");
    gone.missing = true;
    const std::vector<ArenaSummary> s =
        SummarizeBalance(RunOf({Arena("Arena01", "wwww"), Arena("Arena02", "wddd"), Arena("Arena03", "wwww"), gone}));
    // The whole line is compared, so padding and decimals count too. Arena02 is too hard because
    // its 0.25 stands against a median of 1 from Arena01 and Arena03; the missing arena is left
    // out.
    EXPECT_EQ(SummaryLine(s[1]), "Arena02     level  2  rounds 4  win 0.25 defeat 0.75 draw 0.00  time 4.0 s  "
                                 "cuts hero 0.0 enemy 0.0  too hard");
    EXPECT_EQ(SummaryLine(s[3]), "Arena99     level  4  missing: Levels/Arena99 not found");
}
