// Interstitial pacing and the store review on the app service, over the desktop ad SDK.

#include "AdFixture.h"

#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/services/review/InAppReview.h"
#include "hypercasual/SystemServiceSaveData.h"

#include <filesystem>
#include <unistd.h>

namespace {

using Morvek::HyperCasual::SystemService;

// Runs the ad service through SystemService, with its own keys and a temporary data folder for
// each test. A test calls StartService first, then moves time on with Seconds and Frames.
class AdPacingTest : public AdFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it resets the world and creates the two services used
        // below.
        AdFixture::SetUp();
        // The process id and the test name keep runs at the same time from sharing a folder.
        dataDir = std::filesystem::temp_directory_path() /
                  ("sd-ad-pacing-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir);
        previousDataDir = Engine::Paths::DataDir();
        Engine::Paths::SetDataDir(dataDir);
        Engine::PlayerPrefs::DeleteAll();
        // SystemService updates the ad service itself, so the fixture must not update it a second
        // time each frame.
        driveAdService = false;
        systemService->adService = service;
        // The service makes its own keys object: this test's keys come first.
        auto& classes = Morvek::HyperCasual::AdKeys::DerivedClasses();
        classes.insert(classes.begin(), [] { return std::make_unique<AdKeysValtrix>(ValidKeys()); });
    }
    void TearDown() override
    {
        auto& classes = Morvek::HyperCasual::AdKeys::DerivedClasses();
        // Takes out the factory that SetUp put at the front; the list outlives the test.
        if (!classes.empty()) classes.erase(classes.begin());
        AdFixture::TearDown();
        Engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove_all(dataDir);
        // The tests after this one in the same run keep the folder they started with.
        Engine::Paths::SetDataDir(previousDataDir);
    }
    // A stored record with this much play behind it, then the service's start.
    void StartService(double totalPlayTime = 0.0)
    {
        // The record has to be stored before ManualStart, so that the service begins with this
        // play time.
        Morvek::HyperCasual::SystemServiceSaveData record(250.0f, false);
        record.testGroupAssigned = true;
        record.totalPlayTime = totalPlayTime;
        Engine::PlayerPrefs::SetString(SystemService::SaveDataKey, Morvek::HyperCasual::SaveDataToJson(record));
        systemService->ManualStart(nullptr, {});
        Frames(3);
    }
    void CloseWhenOffered()
    {
        // A failure here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(sdk->ShowingFullScreen());
        // One frame beyond the closing delay, so that rounding cannot put the press too early.
        Seconds(settings.closeAfterSeconds + kFrame);
        sdk->PressClose();
        Frames(2);
    }

    std::filesystem::path dataDir;
    std::filesystem::path previousDataDir;
};

// At about 28 s, adding 1.9 gives 29.9, short of 30. Another 0.15 s brings the sum to about 30.05,
// enough for the interval, while the timer alone is still below it.
TEST_F(AdPacingTest, WillShowInterstitialLooksAheadByTheAdditionalTime)
{
    StartService();
    Seconds(28.0f);
    EXPECT_FALSE(systemService->WillShowInterstitial(30.0f, 1.9f)) << systemService->InterstitialTimer();
    Seconds(0.15f);
    EXPECT_TRUE(systemService->WillShowInterstitial(30.0f, 1.9f)) << systemService->InterstitialTimer();
    EXPECT_FALSE(systemService->WillShowInterstitial(30.0f, 0.0f));
}

TEST_F(AdPacingTest, AnInterstitialShowsOnlyOnceTheIntervalHasPassedAndThenRestartsTheTimer)
{
    StartService();
    // Loads take half a second, so an ad has long been ready and only the interval can hold it
    // back.
    Seconds(29.0f);
    ASSERT_TRUE(systemService->InterstitialReady());
    Run(systemService->CoTryShowInterstitial(30.0f, "intr_30"));
    EXPECT_TRUE(done);
    EXPECT_FALSE(sdk->ShowingFullScreen()) << "29 s of play: not yet";
    EXPECT_FALSE(systemService->LastInterstitialShown());

    Seconds(2.0f);
    Run(systemService->CoTryShowInterstitial(30.0f, "intr_30"));
    EXPECT_TRUE(systemService->AdPlaying());
    EXPECT_EQ(sdk->ShownPlacement(), "intr_30");
    // The play counters stand still while it shows.
    const float timer = systemService->InterstitialTimer();
    const double played = systemService->Record().totalPlayTime;
    // This runs for over a second of frames. Total play time may grow by no more than about the
    // two frames after the close, which shows that the ad's own time is not counted.
    CloseWhenOffered();
    EXPECT_TRUE(done);
    EXPECT_TRUE(systemService->LastInterstitialShown());
    EXPECT_LT(systemService->InterstitialTimer(), 3 * kFrame) << "restarted when it closed";
    EXPECT_GE(timer, 31.0f);
    EXPECT_NEAR(systemService->Record().totalPlayTime, played, 2 * kFrame);
}

TEST_F(AdPacingTest, AnInterstitialNotReadyLeavesTheTimerSoTheNextCallTriesAgain)
{
    // More failures than the test has time for, so no ad becomes ready. They are configured before
    // the service starts and begins loading.
    settings.failedLoads = 1000;
    sdk->Configure(settings);
    StartService();
    Seconds(31.0f);
    Run(systemService->CoTryShowInterstitial(30.0f, "intr_30"));
    EXPECT_TRUE(done);
    EXPECT_FALSE(systemService->LastInterstitialShown());
    // The timer keeps its 31 s, so the interval has already passed when the next call comes.
    EXPECT_GE(systemService->InterstitialTimer(), 31.0f);
}

TEST_F(AdPacingTest, TheStoreReviewTakesThePlaceOfOneInterstitialOnceAfterTwentyMinutesOfPlay)
{
    // 1197 s stored and 2 s played make about 1199, under the 1200 s of twenty minutes. The ad's
    // time does not count, so the extra second after it closes takes the total past the limit.
    StartService(1197.0);
    Seconds(2.0f);
    // An interval of 0 lets each call through the pacing, leaving play time to decide between
    // review and interstitial.
    Run(systemService->CoTryShowInterstitial(0.0f, "intr_0"));
    Frames(2);
    // Current can be null while no review has been asked for, so it is tested before the prompt.
    EXPECT_FALSE(Engine::Services::InAppReview::Current() && Engine::Services::InAppReview::Current()->PromptVisible())
        << "1199 s: not yet";
    ASSERT_TRUE(sdk->ShowingFullScreen());
    CloseWhenOffered();

    Seconds(1.0f);
    Run(systemService->CoTryShowInterstitial(0.0f, "intr_0"));
    Frames(3);
    auto* review = Engine::Services::InAppReview::Current();
    ASSERT_TRUE(review && review->PromptVisible());
    EXPECT_FALSE(sdk->ShowingFullScreen()) << "no interstitial with the review";
    EXPECT_EQ(Lines("StoreReview: ").size(), 1u);
    // The show routine waits for the player's answer; rating lets it finish, and the call ends
    // with no interstitial shown.
    review->Rate(5);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(systemService->LastInterstitialShown());
    EXPECT_EQ(Lines("CoAndroidReview end : NoError").size(), 1u);
    EXPECT_TRUE(systemService->Record().reviewRequested);
    Morvek::HyperCasual::SystemServiceSaveData stored;
    std::string error;
    // Reads the stored text back instead of the live record, which proves that the flag was
    // written out.
    ASSERT_TRUE(Morvek::HyperCasual::SaveDataFromJson(Engine::PlayerPrefs::GetString(SystemService::SaveDataKey),
                                                       stored, error));
    EXPECT_TRUE(stored.reviewRequested) << "saved at once";

    // Never again: the next call shows the interstitial.
    Seconds(2.0f);
    Run(systemService->CoTryShowInterstitial(0.0f, "intr_0"));
    Frames(2);
    EXPECT_FALSE(review->PromptVisible());
    EXPECT_TRUE(sdk->ShowingFullScreen());
}

TEST_F(AdPacingTest, ReviewErrorsAreLoggedAndEndTheRequest)
{
    const struct {
        Engine::Services::InAppReview::Failure failure;
        const char* error;
    } cases[] = {{Engine::Services::InAppReview::Failure::Request, "RequestReviewFlow Error: ErrorRequestingFlow"},
                 {Engine::Services::InAppReview::Failure::Launch, "LaunchReviewFlow Error: ErrorLaunchingFlow"}};
    // Started with no play time: the debug request does not wait for the twenty minutes. One start
    // serves both cases.
    StartService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Cleared for each case, so that the count of one below covers this failure alone.
        log.clear();
        Engine::Services::InAppReview::Instance().SetFailure(c.failure);
        systemService->RequestInAppReviewForDebug();
        Frames(3);
        EXPECT_EQ(Lines(c.error).size(), 1u);
        EXPECT_FALSE(Engine::Services::InAppReview::Instance().PromptVisible());
    }
}

}  // namespace
