/*
 * Feeds argument lists to CommandLine::Parse and checks the fields or the error that come back,
 * without starting the game. An empty error means the line was accepted, so the tests look at it
 * before they trust any field. Values, defaults, options that need or exclude one another, and the
 * wording of the resolution errors are covered.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <limits>

TEST(CommandLine, ParsesEveryOption)
{
    CommandLine cl = CommandLine::Parse(
        {"--headless", "--frames", "300", "--seconds", "2.5", "--data-dir", "/tmp/x", "--seed", "42", "--log-level", "info"});
    ASSERT_EQ(cl.error, "");
    EXPECT_EQ(cl.logLevel, Engine::LogType::Log);
    EXPECT_EQ(CommandLine::Parse({}).logLevel, Engine::LogType::Warning) << "a player's terminal: warnings and errors";
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 300);
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(cl.seconds, 2.5);
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.seed, 42u);

    CommandLine shown = CommandLine::Parse(
        {"--fullscreen", "--resolution", "1920x1080", "--screenshot", "a.png", "--record-audio", "b.wav"});
    ASSERT_EQ(shown.error, "");
    EXPECT_TRUE(shown.fullscreen);
    EXPECT_EQ(shown.width, 1920);
    EXPECT_EQ(shown.height, 1080);
    EXPECT_EQ(shown.screenshot, "a.png");
    EXPECT_EQ(shown.recordAudio, "b.wav");

    CommandLine bot =
        CommandLine::Parse({"--autoplay", "--rounds", "30", "--report", "r.json", "--bot", "miss", "--take-rewards"});
    ASSERT_EQ(bot.error, "");
    EXPECT_TRUE(bot.autoplay);
    EXPECT_TRUE(bot.takeRewards);
    // The flag stays off when only --autoplay is given.
    EXPECT_FALSE(CommandLine::Parse({"--autoplay"}).takeRewards);
    EXPECT_EQ(bot.rounds, 30);
    EXPECT_EQ(bot.report, "r.json");
    EXPECT_EQ(bot.bot, "miss");

    // --headless is part of a valid balance run: RejectsBadInput has --balance refused without it.
    CommandLine balance = CommandLine::Parse({"--headless", "--balance", "20", "--report-html", "b.html"});
    ASSERT_EQ(balance.error, "");
    EXPECT_EQ(balance.balance, 20);
    EXPECT_EQ(balance.reportHtml, "b.html");
    // A count past any integer is still a count; the run caps it and says so.
    EXPECT_EQ(CommandLine::Parse({"--headless", "--balance", "123456789012345678901234"}).balance,
              std::numeric_limits<int64_t>::max());

    CommandLine author = CommandLine::Parse({"--author-path", "Levels/Arena03"});
    ASSERT_EQ(author.error, "");
    EXPECT_EQ(author.authorPath, "Levels/Arena03");
}

TEST(CommandLine, RejectsBadInput)
{
    // The last entries hold values that are fine by themselves and are refused for their company:
    // --report-html without --balance, --balance without --headless, and --balance together with
    // --autoplay.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--seconds", "nan"},
        {"--seed", "-1"}, {"--bogus"}, {"--data-dir"}, {"--data-dir", ""}, {"--resolution", "big"}, {"--screenshot"},
        {"--rounds", "0"}, {"--bot", "lucky"}, {"--author-path"}, {"--log-level", "loud"}, {"--log-level"},
        {"--headless", "--balance", "0"}, {"--headless", "--balance", "-2"}, {"--headless", "--balance", "12x"},
        {"--headless", "--balance"}, {"--report-html", "b.html"}, {"--balance", "3"},
        {"--headless", "--balance", "2", "--autoplay"},
    };
    // The message prints the first and last argument, so no list here may be empty.
    for (const auto& args : bad) EXPECT_NE(CommandLine::Parse(args).error, "") << args[0] << " " << args.back();
}

TEST(CommandLine, AResolutionOutOfRangeSaysTheRange)
{
    // Each text is searched for within the error, so a case may give only its beginning. A size
    // that parses but is out of range gets the range; one that does not parse, a negative side
    // included, gets the expected form.
    const struct {
        const char* size;
        const char* says;
    } cases[] = {
        {"20000x720", "sides must be 16 to 16384 pixels, got '20000x720'"},
        {"15x15", "sides must be 16 to 16384 pixels"},
        {"1280x16385", "sides must be 16 to 16384 pixels"},
        {"big", "needs WxH (e.g. 1280x720), got 'big'"},
        {"1280x", "needs WxH"},
        {"-5x720", "needs WxH"},
    };
    for (const auto& c : cases) {
        const std::string error = CommandLine::Parse({"--resolution", c.size}).error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.size << ": " << error;
    }
    // Both limits are themselves allowed: 16 is the smallest side and 16384 the largest.
    const CommandLine edge = CommandLine::Parse({"--resolution", "16x16384"});
    EXPECT_EQ(edge.error, "");
    EXPECT_EQ(edge.height, 16384);
}
