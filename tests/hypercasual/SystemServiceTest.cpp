// The app service's start-up, settings record, A/B groups, level and exception reports.

#include "ServiceFixture.h"

#include "engine/core/Application.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Time.h"
#include "hypercasual/CpiTestKit.h"
#include "hypercasual/SystemServiceUserData.h"

#include <algorithm>

namespace {

using Morvek::HyperCasual::AbTestEntry;

// Opens a second store straight on prefs.json, so the assertions see what has reached the disk and
// not what the service or PlayerPrefs holds in memory. A missing key falls back to the text
// "null", which parses to a JSON null that a test can compare with nullptr. Text that is not JSON
// throws and fails the test.
nlohmann::json StoredRecord()
{
    Engine::PrefsStore onDisk(Engine::Paths::DataDir() / "prefs.json");
    return nlohmann::json::parse(onDisk.GetString(Morvek::HyperCasual::SystemService::SaveDataKey, "null"));
}

// The game's own record, as the service keeps it for the game.
struct Progress {
    // The defaults mark a record that was not loaded: the fallback checks look for the name
    // "none", which the saved "gold" cannot be mistaken for.
    int stars = 0;
    std::string name = "none";
};
SD_JSON_RECORD(Progress, stars, name)

std::vector<AbTestEntry> FiveSlots()
{
    // An entry's number equals its position in the list, here 3 and 4. The three default entries
    // before them hold slots 0 to 2 open and draw nothing, so their groups stay empty strings.
    return {{}, {}, {}, AbTestEntry(3, "A", {"x", "y"}), AbTestEntry(4, "B", {"20", "21"})};
}

} // namespace

class SystemServiceTest : public ServiceFixture {};

TEST_F(SystemServiceTest, FirstRunReportsTheFirstOpenTwiceThenLaterRunsOnlyTheSessionStart)
{
    // Events wait in a queue until the SDK is up, so the file is read only after UntilSent has
    // seen the queue empty.
    Start(FiveSlots());
    UntilSent();
    const std::vector<nlohmann::json> lines = Lines(AnalyticsFile());
    // Five user properties and three events make eight lines. More may follow, so this is a lower
    // bound, and it is asserted because the indexing below depends on it.
    ASSERT_GE(lines.size(), 8u);
    // The groups go out before any event, one user property per test index.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)]["user_property"], "test_group_" + std::to_string(i));
    const std::vector<nlohmann::json> events = Events();
    ASSERT_GE(events.size(), 3u);
    // The two first opens differ in their parameters: the one before the session start carries
    // only the version, the one after it carries install_time.
    EXPECT_EQ(events[0]["event"], "mv_first_open");
    EXPECT_EQ(events[0]["parameters"], nlohmann::json({{"version", Engine::Application::version()}}));
    EXPECT_EQ(events[1]["event"], "mv_session_start");
    EXPECT_EQ(events[1]["parameters"], nlohmann::json({{"version", Engine::Application::version()}}));
    EXPECT_EQ(events[2]["event"], "mv_first_open");
    const int64_t installTime = events[2]["parameters"]["install_time"];
    // The clock is read after the run and cut to whole seconds before scaling. An install time
    // taken in the same second is then equal at most, which the comparison below allows.
    const int64_t now = static_cast<int64_t>(std::time(nullptr)) * 1000000;
    EXPECT_GT(installTime, 0);
    EXPECT_LE(installTime, now) << "microseconds since 1970, not in the future";
    EXPECT_EQ(installTime % 1000000, 0) << "whole seconds";

    // Restart replaces the world and the service but leaves the report file, and the second run
    // appends to it. The number of events so far is what is cut from the front of the names,
    // leaving those of the second run.
    const size_t before = Events().size();
    Restart(FiveSlots());
    UntilSent();
    std::vector<std::string> names = EventNames();
    names.erase(names.begin(), names.begin() + static_cast<long>(before));
    EXPECT_EQ(std::count(names.begin(), names.end(), "mv_first_open"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "mv_session_start"), 1);
}

TEST_F(SystemServiceTest, TheStoredRecordIsRepairedAndAnUnreadableOneCountsAsAFirstStart)
{
    const struct {
        const char* what;
        std::string stored;
        bool firstOpen;
    } cases[] = {
        {"no record", "", true},
        {"no anti-aliasing and no resolution", R"({"msaa":0,"urpDpi":0,"testGroupAssigned":true})", false},
        {"not JSON", "{msaa", true},
    };
    // A phone's display, finer than the default DPI, so the resolution in force is the record's.
    Engine::Application::SetDisplay(1080, 2340, 400.0f, {60, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Running the fixture's own steps by hand gives each case a fresh installation within one
        // test. TearDown has to come first, while logToken still names the current listener; SetUp
        // would overwrite it and leave the old listener subscribed.
        TearDown();
        SetUp();
        // The text must be in the preferences before Start, which reads it. An empty string here
        // means that the key is not set at all.
        if (!c.stored.empty()) Engine::PlayerPrefs::SetString(SystemService::SaveDataKey, c.stored);
        Start();
        EXPECT_EQ(service->Record().msaa, 1);
        EXPECT_EQ(service->Record().urpDpi, service->resolutionSettings.defaultUrpDpi);
        EXPECT_EQ(service->resolutionSettings.defaultUrpDpi, 250.0f);
        UntilSent();
        // The service's own first open (the test kit, with no record of its own here, reports one too).
        const std::vector<nlohmann::json> events = Events();
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const nlohmann::json& e) { return e["parameters"].contains("install_time"); }),
                  c.firstOpen ? 1 : 0);
        // SetUp does not empty the log, so entries carry over from case to case. The unreadable
        // record has to stay last: a case after it would still find its exception.
        EXPECT_EQ(
            std::any_of(log.begin(), log.end(), [](const auto& l) { return l.first == Engine::LogType::Exception; }),
            c.stored == "{msaa");
    }
    // What the first start writes once its groups are drawn.
    EXPECT_EQ(StoredRecord()["msaa"], 1);
    // After the loop the disk holds the result of the last case, so these lines also show that the
    // unreadable text was replaced by a complete record.
    EXPECT_EQ(StoredRecord()["urpDpi"], 250.0);
    EXPECT_EQ(StoredRecord()["testGroupAssigned"], true);
    // The display belongs to Engine::Application and SetUp does not touch it, so later tests would
    // otherwise run with the phone's values.
    Engine::Application::SetDisplay(1280, 720, 96.0f, {60, 1});
}

TEST_F(SystemServiceTest, AfterAResetNothingMoreIsSavedUntilTheAppRestarts)
{
    Start(FiveSlots());
    service->SetEnableVibration(false);
    EXPECT_EQ(StoredRecord()["vibrationEnabled"], false) << "the setting is kept";

    // The reset draws groups again from the entries that Start passed in, and writes the fresh
    // record before it blocks further saves. Vibration is on in a fresh record, so the value true
    // on disk tells it from the false stored above.
    service->ResetSaveData();
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "SaveData has been reseted. REBOOT APPLICATION."));
    EXPECT_EQ(StoredRecord()["vibrationEnabled"], true) << "the fresh record is on disk";
    EXPECT_EQ(StoredRecord()["testGroupValues"].size(), 5u) << "with groups drawn again";

    // The same call as before the reset, now with a different outcome: the value in memory
    // changes, while the save behind it is refused and logged.
    service->SetEnableVibration(false);
    EXPECT_FALSE(service->VibrationEnabled()) << "changed in memory";
    EXPECT_TRUE(Logged(Engine::LogType::Error, "SaveData has been reseted. REBOOT APPLICATION. Save() is ignored."));
    EXPECT_EQ(StoredRecord()["vibrationEnabled"], true) << "not written";

    // The block lives in the service object, so a new one over the same preferences starts without
    // it. It reads true from disk, not the false that the old service had in memory.
    EXPECT_TRUE(Restart(FiveSlots()).VibrationEnabled()) << "the next run reads the fresh record";
}

TEST_F(SystemServiceTest, ResetBeforeStartIsRefused)
{
    // The component is created without the Start helper because that would call ManualStart and
    // supply the entries. A null stored record shows that the refused reset wrote nothing.
    Engine::SceneObject* object = Engine::SceneObject::Create("Services");
    object->AddComponent<SystemService>()->ResetSaveData();
    EXPECT_TRUE(Logged(Engine::LogType::Error, "No AB TestEntries Set. ResetSaveData() is ignored."));
    EXPECT_EQ(StoredRecord(), nullptr);
}

TEST_F(SystemServiceTest, GroupsAreDrawnOnceIntoTheirSlotsAndKeptAcrossRuns)
{
    Start(FiveSlots());
    // A copy, because Restart below resets the world that holds this service, and the groups are
    // compared after that.
    const std::vector<std::string> drawn = service->Record().testGroupValues;
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0], "");
    EXPECT_EQ(drawn[1], "");
    EXPECT_EQ(drawn[2], "");
    // A group is stored as prefix, underscore and value. The integer lookup needs the prefix to
    // match and then reads the rest, so "B_20" in slot 4 gives 20, while asking slot 3 for "B"
    // finds an "A_" group and returns the default 30.
    EXPECT_TRUE(drawn[3] == "A_x" || drawn[3] == "A_y") << drawn[3];
    EXPECT_TRUE(drawn[4] == "B_20" || drawn[4] == "B_21") << drawn[4];
    const int b = service->GetAbTestValueList().GetTestGroupIntValue(4, "B", 30);
    EXPECT_TRUE(b == 20 || b == 21);
    EXPECT_EQ(service->GetAbTestValueList().GetTestGroupIntValue(3, "B", 30), 30) << "another test's slot";

    // Later runs draw nothing, even with other tests defined.
    Restart({AbTestEntry(0, "C", {"1", "2"}), {}, {}, AbTestEntry(3, "A", {"z"})});
    EXPECT_EQ(service->Record().testGroupValues, drawn);
    // Slot 0 was stored as an empty string in the first run and stays so. It does not match the
    // prefix "C", and the caller's default 7 comes back.
    EXPECT_EQ(service->GetAbTestValueList().GetTestGroupIntValue(0, "C", 7), 7) << "a newer test has its default";

    // Over many installations both values of a test come up.
    std::vector<std::string> seen;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        // Clearing the preferences makes every pass a first run. With the record left in place,
        // the group drawn in the first pass would be kept and the same value seen sixteen times.
        Engine::PlayerPrefs::DeleteAll();
        Engine::World::Reset(seed);
        seen.push_back(Start(FiveSlots()).Record().testGroupValues[4]);
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), "B_20"), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), "B_21"), 0);
}

TEST_F(SystemServiceTest, AnEntryWithoutValuesIsSkippedWithItsError)
{
    // The second entry has a single value, so its draw can only give "B_5". The exact result shows
    // that the skipped entry keeps its slot as an empty string and that drawing goes on behind it.
    Start({AbTestEntry(0, "Empty", {}), AbTestEntry(1, "B", {"5"})});
    EXPECT_TRUE(
        Logged(Engine::LogType::Error, "SystemService.InitializeAbTest(): Entry has no value. index=0 prefix=Empty"));
    EXPECT_EQ(service->Record().testGroupValues, (std::vector<std::string>{"", "B_5"}));
}

TEST_F(SystemServiceTest, ExceptionsAreReportedWithTheirTraceSplitIntoAtMostEightParts)
{
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += "at frame" + std::to_string(i) + "\n";
    const struct {
        const char* what;
        std::string trace;
        std::vector<std::string> expected; // trace1, trace2, ...
    } cases[] = {
        {"three lines and empty ones", "first\n\nsecond\nthird\n", {"first", "second", "third"}},
        {"no trace", "", {}},
        {"twenty lines",
         twenty,
         {"at frame1", "at frame2", "at frame3", "at frame4", "at frame5", "at frame6", "at frame7",
          twenty.substr(twenty.find("at frame8"), 99)}},
    };
    Start();
    UntilSent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Events().size();
        // The first line of the logged text becomes the message and what follows it the trace. The
        // service hears of it through the log; the test never calls it directly.
        Engine::Log::Exception("it broke\n" + c.trace);
        UntilSent();
        const std::vector<nlohmann::json> events = Events();
        ASSERT_EQ(events.size(), before + 1);
        const nlohmann::json& e = events.back();
        EXPECT_EQ(e["event"], "mv_exception");
        nlohmann::json expected = {{"message", "it broke"}};
        for (size_t i = 0; i < c.expected.size(); ++i)
            expected["trace" + std::to_string(i + 1)] = c.expected[i];
        // Comparing the whole object also rules out extra keys: the case without a trace must have
        // the message alone.
        EXPECT_EQ(e["parameters"], expected);
    }
    // The error entry it writes is not an exception, so it is not reported again.
    const std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "mv_exception"), 3);
}

TEST_F(SystemServiceTest, LevelEventsCarryTheLevelTimesAndPlayTimeGrowsAtMostAMaximumFrameAFrame)
{
    Start();
    UntilSent();
    service->OnLevelStart(false);
    EXPECT_EQ(service->LevelTime(), 0.0f);
    EXPECT_EQ(service->LevelFrames(), 0);
    const double playTime = StoredRecord()["totalPlayTime"];
    EXPECT_NEAR(playTime, service->Record().totalPlayTime, 1e-6) << "a level start saves, event or not";

    // Thirty frames of 1/60 s give 0.5 s, and the two-second stall adds only maximumDeltaTime,
    // though it still counts as a frame. The average is therefore taken over 31.
    Frames(30);
    runtime.Tick(2.0f); // one long stall counts as a maximum frame
    service->OnLevelEnd();
    service->OnLevelFail();
    UntilSent();
    const std::vector<nlohmann::json> events = Events();
    ASSERT_GE(events.size(), 2u);
    const float levelTime = 30.0f / 60.0f + Engine::Time::maximumDeltaTime();
    // Both events carry equal times because no frame passes between the two calls. The frames that
    // UntilSent runs afterwards do not show in them, as the values are fixed when the event is
    // made, not when it is sent.
    for (const nlohmann::json& e : {events[events.size() - 2], events.back()}) {
        EXPECT_NEAR(e["parameters"]["level_time"].get<double>(), levelTime, 1e-4);
        EXPECT_NEAR(e["parameters"]["avg_frame_time"].get<double>(), levelTime / 31.0, 1e-5) << "seconds a frame";
        EXPECT_NEAR(e["parameters"]["total_play_time"].get<double>(), playTime + levelTime, 1e-4);
    }
    EXPECT_EQ(events[events.size() - 2]["event"], "level_end");
    EXPECT_EQ(events.back()["event"], "mv_level_fail");
}

TEST_F(SystemServiceTest, TheOrganicAttributionIsReportedOnce)
{
    Start();
    Frames(5);
    UntilSent();
    std::vector<nlohmann::json> attribution;
    for (const nlohmann::json& e : Events())
        if (e["event"] == "mv_attribution") attribution.push_back(e);
    ASSERT_EQ(attribution.size(), 1u);
    const nlohmann::json& p = attribution[0]["parameters"];
    // The count catches a parameter added or dropped, which the single checks below would miss.
    EXPECT_EQ(p.size(), 12u);
    EXPECT_EQ(p["attr_network"], "Organic");
    EXPECT_EQ(p["attr_cost_amount"], 0.0) << "no cost data";
    EXPECT_EQ(p["attr_ad_id"], Engine::PlayerPrefs::GetString(Engine::Services::AttributionStandIn::AdvertisingIdKey));
}

TEST_F(SystemServiceTest, UserDataRoundTripsAndFallsBackToADefaultRecord)
{
    using Morvek::HyperCasual::LoadUserData;
    Start();
    EXPECT_FALSE(service->HasUserData());
    EXPECT_EQ(LoadUserData<Progress>(*service).name, "none") << "a default record";

    // Only the preferences link the two runs, so finding the record after Restart proves that it
    // was stored and not just held by the old service.
    EXPECT_TRUE(Morvek::HyperCasual::SaveUserData(*service, Progress{3, "gold"}));
    ASSERT_TRUE(Restart().HasUserData());
    EXPECT_EQ(LoadUserData<Progress>(*service).stars, 3) << "kept across runs";
    EXPECT_EQ(LoadUserData<Progress>(*service).name, "gold");

    // The raw JSON call takes the text unchecked, here an array cut short. The failure shows only
    // on loading, which logs an exception and returns a default record.
    service->SaveUserDataJson("[1, 2");
    EXPECT_EQ(LoadUserData<Progress>(*service).name, "none");
    EXPECT_TRUE(
        std::any_of(log.begin(), log.end(), [](const auto& l) { return l.first == Engine::LogType::Exception; }));
}

TEST_F(SystemServiceTest, TheTestKitHandsItsServicesOverAndKeepsItsRecordWhenTheAppGoesAway)
{
    Engine::SceneObject* object = Engine::SceneObject::Create("Services");
    auto* kit = object->AddComponent<Morvek::HyperCasual::CpiTestKit>();
    service = object->AddComponent<SystemService>();
    // Started by hand because the Start helper passes no kit. The hand-over is complete when
    // ManualStart returns, before any frame has run.
    service->ManualStart(kit, {});
    EXPECT_EQ(kit->GetState(), Morvek::HyperCasual::CpiTestKit::State::Released);
    ASSERT_NE(service->GetAnalytics(), nullptr);
    Frames(3);  // the kit's own frame work stops at the take-over: the service sends from now on
    UntilSent();

    // With the key deleted first, finding it again after the loss of focus proves that the kit
    // wrote its record at that moment, even though it has already been released.
    Engine::PlayerPrefs::DeleteKey(Morvek::HyperCasual::CpiTestKit::SaveDataKey);
    Engine::Application::SetFocused(false);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(Morvek::HyperCasual::CpiTestKit::SaveDataKey));
    Engine::Application::SetFocused(true);
}

TEST_F(SystemServiceTest, TheTargetFrameRateIsTheDisplaysRefreshRateRounded)
{
    // A rate is a numerator and a denominator: 60000/1001 is about 59.94 and becomes 60,
    // 119880/1000 is 119.88 and becomes 120. Cutting off the fraction would give 59 and 119. The
    // half in 74.5 goes up to 75.
    const struct {
        Engine::RefreshRate refresh;
        int expected;
    } cases[] = {{{60, 1}, 60}, {{60000, 1001}, 60}, {{144, 1}, 144}, {{119880, 1000}, 120}, {{74500, 1000}, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refresh.value());
        Engine::Application::SetDisplay(1280, 720, 96.0f, c.refresh);
        Restart();
        EXPECT_EQ(Engine::Application::targetFrameRate(), c.expected);
        EXPECT_TRUE(Logged(Engine::LogType::Log, "SystemService.ManualStart: refreshRate=" + std::to_string(c.expected)));
    }
    // Display and target frame rate are application state that outlives the fixture, so both are
    // set back for the tests that follow.
    Engine::Application::SetDisplay(1280, 720, 96.0f, {60, 1});
    Engine::Application::SetTargetFrameRate(-1);
}
