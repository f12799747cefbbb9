// The bot's rounds as analytics sees them: every level start, end and fail reaches the desktop
// SDK's file with its parameters, in order, and the run's records list the same events.

#include "DuelFixture.h"

#include "engine/core/Paths.h"
#include "engine/services/AnalyticsStandIn.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

TEST_F(DuelFixture, EveryRoundsLevelEventsReachTheAnalyticsFileInOrder)
{
    const std::filesystem::path file = Engine::Services::AnalyticsStandIn::FileIn(Engine::Paths::DataDir());
    CloseScene();
    std::filesystem::remove(file);
    OpenScene();
    // Events made before the SDK is up (its check runs on a worker) wait in the queue, in order.
    const auto rounds = Play(6);
    ASSERT_EQ(rounds.size(), 6u);

    std::vector<nlohmann::json> levelEvents;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (!j.contains("event")) continue;
        const std::string name = j["event"];
        if (name == "level_start" || name == "level_end" || name == "mv_level_fail") levelEvents.push_back(j);
    }
    ASSERT_GE(levelEvents.size(), 12u);
    double playTime = 0.0;
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& e = levelEvents[i];
        const RoundRecord& round = rounds[i / 2];
        const std::string end = round.outcome == "win" ? "level_end" : "mv_level_fail";
        EXPECT_EQ(e["event"], i % 2 == 0 ? "level_start" : end);
        const double total = e["parameters"]["total_play_time"];
        EXPECT_GE(total, playTime) << "play time only grows";
        playTime = total;
        if (i % 2 == 0) {
            EXPECT_EQ(e["parameters"].size(), 1u);
            continue;
        }
        const double levelTime = e["parameters"]["level_time"];
        EXPECT_NEAR(levelTime, round.time, 0.5) << "the round's own time";
        EXPECT_GT(e["parameters"]["avg_frame_time"].get<double>(), 0.0);
        EXPECT_LT(e["parameters"]["avg_frame_time"].get<double>(), 0.1) << "seconds, not milliseconds";
    }
    for (const RoundRecord& round : rounds) {
        const std::string end = round.outcome == "win" ? "level_end" : "mv_level_fail";
        EXPECT_EQ(std::count(round.analytics.begin(), round.analytics.end(), "level_start"), 1);
        // An interstitial after the round adds its own events; the level events end with the result.
        const auto last = std::find_if(round.analytics.rbegin(), round.analytics.rend(), [](const std::string& n) {
            return n == "level_start" || n == "level_end" || n == "mv_level_fail";
        });
        ASSERT_NE(last, round.analytics.rend());
        EXPECT_EQ(*last, end) << "the report lists the round's events";
    }
}
