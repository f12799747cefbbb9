// The analytics queue: nothing is lost before the SDK is up, user properties go first and once,
// and every event also reaches attribution.

#include "hypercasual/Analytics.h"
#include "hypercasual/AnalyticsSdkWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/AttributionStandIn.h"
#include "hypercasual/AttributionWrapper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Morvek::HyperCasual::Analytics;
using Param = Analytics::Param;

// The two flags give three states: initialising holds events back, ready receives them, and
// neither of the two stands for a dummy that receives nothing.
class FakeSdk final : public Morvek::HyperCasual::IAnalyticsSdkWrapper {
public:
    bool initializing = true;
    bool ready = false;
    std::vector<std::string> received; // event names, "properties:<first key>" for user properties

    bool Initializing() override { return initializing; }
    bool Ready() override { return ready; }
    void SendEvent(Analytics::Event& event) override { received.push_back(Analytics::EventName(event)); }
    void SendUserProperty(Analytics::UserProperty& property) override
    {
        // Needs at least one pair, since front() on an empty list is undefined.
        received.push_back("properties:" + property.Pairs.front().first);
    }
};

class AnalyticsTest : public ::testing::Test {
protected:
    // All tests of this fixture use the same path, so lines left by an earlier one must not be
    // counted.
    void SetUp() override { std::filesystem::remove(file); }
    // Reads the file afresh on each call and keeps only entries with callback parameters. A
    // missing file gives an empty list; a line that is not JSON throws and fails the test.
    std::vector<nlohmann::json> AttributionLines() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            if (j.contains("callback_parameters")) lines.push_back(j["callback_parameters"]);
        }
        return lines;
    }

    // Declaration order matters: members are initialised from top to bottom, attribution is built
    // from the path, and analytics takes the address of attribution.
    std::filesystem::path file = Engine::Paths::DataDir() / "analytics-test-attribution.jsonl";
    Morvek::HyperCasual::AttributionWrapper attribution{std::make_unique<Engine::Services::AttributionStandIn>(file)};
    Analytics analytics{&attribution};
    FakeSdk sdk;
};

} // namespace

TEST_F(AnalyticsTest, EventsWaitForTheSdkAndGoOutInOrderAfterTheUserProperties)
{
    attribution.ManualStart();
    analytics.AddEvent("mv_first", {});
    // Set after mv_first on purpose, to show that the properties still overtake an event already
    // queued.
    analytics.SetUserProperty({{"test_group_0", "A_x"}});
    analytics.AddEvent(Analytics::EventType::LevelStart, {Param("total_play_time", 1.5)});
    analytics.SetAnalyticsSdk(&sdk);
    analytics.TrySend();
    EXPECT_TRUE(sdk.received.empty()) << "still initialising";
    // Only the two events are counted; the waiting user properties are not.
    EXPECT_EQ(analytics.QueuedCount(), 2u);

    sdk.initializing = false;
    sdk.ready = true;
    analytics.TrySend();
    EXPECT_EQ(sdk.received, (std::vector<std::string>{"properties:test_group_0", "mv_first", "level_start"}));
    analytics.SetUserProperty({{"test_group_1", "B_20"}});
    analytics.AddEvent("mv_second", {});
    EXPECT_EQ(sdk.received.back(), "mv_second") << "sent at once; the second set of properties never";
    // One set of properties and three events: mv_first, level_start and mv_second.
    EXPECT_EQ(sdk.received.size(), 4u);

    const std::vector<nlohmann::json> lines = AttributionLines();
    // Five calls give four lines, so the second set of properties is missing here too.
    // user_properties on the first line shows that attribution follows the sending order, not the
    // order of the Add calls.
    ASSERT_EQ(lines.size(), 4u) << "attribution gets every one too";
    EXPECT_EQ(lines[0]["event_name"], "user_properties");
    EXPECT_EQ(lines[0]["test_group_0"], "A_x");
    EXPECT_EQ(lines[2]["event_name"], "level_start");
    // Numbers reach attribution as text with 18 decimals.
    EXPECT_EQ(lines[2]["total_play_time"], "1.500000000000000000");
    EXPECT_EQ(lines[2]["adid"], lines[0]["adid"]);
}

TEST_F(AnalyticsTest, ADummySdkLeavesEverythingToAttribution)
{
    attribution.ManualStart();
    sdk.initializing = false;
    // No longer initialising yet not ready: events are neither held back for the SDK nor handed to
    // it, and attribution has them without a TrySend.
    sdk.ready = false;
    analytics.SetAnalyticsSdk(&sdk);
    analytics.AddEvent("mv_one", {Param("half", 0.5)});
    analytics.AddErrorEvent("AddService.InterstitialDisplayFailed");
    EXPECT_TRUE(sdk.received.empty());
    const std::vector<nlohmann::json> lines = AttributionLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["half"], "0.500000000000000000");
    EXPECT_EQ(lines[1]["event_name"], "mv_error");
    EXPECT_EQ(lines[1]["arg"], "AddService.InterstitialDisplayFailed");
}

TEST(AnalyticsParam, StringsAreCutAndNamesKeptOnlyWhereTheyBelong)
{
    const std::string long150(150, 'a');
    // The limit is 99 characters: 150 are cut to 99, while the 99 below pass whole.
    EXPECT_EQ(Param("p", long150).StringValue, std::string(99, 'a'));
    EXPECT_EQ(Param("p", std::string(99, 'b')).StringValue.size(), 99u);
    // 100 two-byte characters: cut at a character, never inside one.
    std::string wide;
    for (int i = 0; i < 100; ++i)
        wide += "\xc3\xa9";
    // The limit counts characters, not bytes: 99 characters of two bytes are 198 of the 200 bytes.
    EXPECT_EQ(Param("p", wide).StringValue, wide.substr(0, 198));
    // A default string_view has a null data pointer and must still give an empty string.
    EXPECT_EQ(Param(Analytics::ParamType::LevelName, std::string_view{}).StringValue, "");

    // A parameter built from a ParamType has no name of its own, even for Custom; one built from a
    // name becomes Custom by itself.
    EXPECT_EQ(Param(Analytics::ParamType::Custom, int64_t{3}).CustomName, "");
    EXPECT_EQ(Param("n", int64_t{3}).Type, Analytics::ParamType::Custom);
    EXPECT_EQ(Analytics::Event(Analytics::EventType::Custom, {}).CustomName, "");

    Analytics analytics(nullptr);
    // A built-in type ignores the extra name and goes out as "level_end"; only a Custom event
    // keeps the name it is given.
    analytics.AddEvent(Analytics::EventType::LevelEnd, "dropped", {});
    analytics.AddEvent(Analytics::EventType::Custom, "kept", {});
    FakeSdk sdk;
    sdk.initializing = false;
    sdk.ready = true;
    analytics.SetAnalyticsSdk(&sdk);
    analytics.TrySend();
    EXPECT_EQ(sdk.received, (std::vector<std::string>{"level_end", "kept"}));
}

TEST(AnalyticsSdkWrapper, ADependencyCheckThatFailsLeavesItNotReadyWithItsError)
{
    std::vector<std::pair<Engine::LogType, std::string>> log;
    const int token = Engine::Log::Subscribe([&](Engine::LogType t, const std::string& m) { log.emplace_back(t, m); });
    // A folder that cannot be made: its parent is a file.
    Morvek::HyperCasual::AnalyticsSdkWrapper sdk(false, "/dev/null/reports/analytics.jsonl");
    // The check may finish after the constructor returns, so this polls for it. The limit of 5000
    // waits of 1 ms turns a check that never ends into a failure instead of a hang.
    for (int i = 0; i < 5000 && sdk.Initializing(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The callback refers to the local log, so it must be removed before that goes out of scope.
    Engine::Log::Unsubscribe(token);
    EXPECT_FALSE(sdk.Initializing());
    EXPECT_FALSE(sdk.Ready());
    const auto errors = std::count_if(log.begin(), log.end(), [](const auto& l) { return l.first == Engine::LogType::Error; });
    EXPECT_EQ(errors, 2) << "why the file could not be opened, and the check's status";

    Morvek::HyperCasual::AnalyticsSdkWrapper dummy(true, "/dev/null/reports/analytics.jsonl");
    // A dummy is settled from construction, so no polling is needed.
    EXPECT_FALSE(dummy.Initializing());
    EXPECT_FALSE(dummy.Ready());
}
