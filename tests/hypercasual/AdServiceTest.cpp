/*
 * Drives the ad service against a simulated ad SDK and checks its flags, log lines, timers and
 * analytics events. A test starts the service, lets time pass with Seconds or Frames, and presses
 * the ad's buttons through the SDK. Shows are routines handed to Run, and the done flag tells when
 * the last one has ended. Changed SDK settings are passed on with Configure before the step that
 * depends on them.
 */
#include "AdFixture.h"

namespace {

// The rewarded load timer counts as idle at or below this. It lies so far under zero that a timer
// counting down in seconds would not get there during a test.
constexpr float kRewardedIdle = -1e10f;

}  // namespace

class AdServiceTest : public AdFixture {};

TEST_F(AdServiceTest, RewardedAdGrantsOnlyWhenWatchedToTheEndAndIsReloadedOnlyWhenNotGranted)
{
    struct Case {
        float watchSeconds;
        bool granted;
    };
    // The countdown is 2 s: closed at 1 s it grants nothing; at 2.5 s it has granted.
    for (const Case c : {Case{1.0f, false}, Case{2.5f, true}}) {
        SCOPED_TRACE(c.watchSeconds);
        // The framework calls SetUp and TearDown once around the whole body, so each case rebuilds
        // the fixture itself. The order leaves one SetUp open for the framework's own TearDown.
        TearDown();
        SetUp();
        Start();
        EXPECT_FALSE(service->RewardedReady()) << "rewarded ads load only on request";
        service->LoadRewarded();
        Seconds(2.0f);
        ASSERT_TRUE(service->RewardedReady());

        Run(service->CoShowRewarded());
        EXPECT_TRUE(service->Playing);
        Seconds(c.watchSeconds);
        sdk->PressClose();
        Frames(2);
        EXPECT_TRUE(done);
        EXPECT_FALSE(service->Playing);
        // Shown and granted are separate results: the ad closed at 1 s still counts as shown.
        EXPECT_TRUE(service->LastAdShown);
        EXPECT_EQ(service->LastRewardedReceived, c.granted);

        // Not granted: loaded again at once. Granted: idle until the next request.
        Seconds(2.0f);
        // Neither case calls LoadRewarded again, so an ad that is ready here was reloaded by the
        // service itself.
        EXPECT_EQ(service->RewardedReady(), !c.granted);
        if (c.granted) {
            EXPECT_LE(service->RewardedLoadTimer(), kRewardedIdle);
        }
    }
}

TEST_F(AdServiceTest, RewardedAdNotReadyShowsNothingAndGrantsNothing)
{
    Start();
    // Start loads no rewarded ad, so the routine has nothing to show and must end without waiting.
    Run(service->CoShowRewarded());
    EXPECT_TRUE(done);
    EXPECT_FALSE(service->Playing);
    EXPECT_FALSE(service->LastRewardedReceived);
    EXPECT_FALSE(sdk->ShowingFullScreen());
}

TEST_F(AdServiceTest, LoadRewardedChangesNothingWhileLoadingOrReady)
{
    Start();
    service->LoadRewarded();
    Frames(1);
    // A timer of exactly 0 marks a load in progress, unlike the far negative idle value. The
    // assertion makes sure the second request really falls inside the load.
    ASSERT_EQ(service->RewardedLoadTimer(), 0.0f) << "loading";
    service->LoadRewarded();
    EXPECT_EQ(service->RewardedLoadTimer(), 0.0f);
    Seconds(2.0f);
    ASSERT_TRUE(service->RewardedReady());
    service->LoadRewarded();
    EXPECT_TRUE(service->RewardedReady());
    // The SDK's own count shows that neither extra request reached it: three calls, one load.
    EXPECT_EQ(sdk->Unit(Engine::Services::AdKind::Rewarded).loads, 1);
}

TEST_F(AdServiceTest, InterstitialLoadFailuresBackOffTwoFourEightSecondsAndASuccessResetsTheCount)
{
    settings.failedLoads = 3;
    sdk->Configure(settings);
    std::vector<float> failedAt;
    // Subscribed before Start so that the first failure is recorded too.
    sdk->interstitialCallbacks.loadFailed.Subscribe(
        [&](const std::string&, int) { failedAt.push_back(Engine::Time::unscaledTime()); });
    Start();
    // The third failure comes 2.5 + 4.5 = 7 s after the first, inside these 9 s. The fourth load
    // waits another 8 s, so exactly three lines are logged.
    Seconds(2.0f + 4.0f + 3.0f);
    EXPECT_EQ(Lines("Interstitial Load Failed"),
              (std::vector<std::string>{"Interstitial Load Failed: 1 t=2", "Interstitial Load Failed: 2 t=4",
                                        "Interstitial Load Failed: 3 t=8"}));
    // Each retry starts when its delay has run out and takes the half-second load.
    ASSERT_EQ(failedAt.size(), 3u);
    // 2 s of delay plus the 0.5 s load. Timers advance by whole frames, hence the tolerance of
    // two.
    EXPECT_NEAR(failedAt[1] - failedAt[0], 2.5f, 2 * kFrame);
    EXPECT_NEAR(failedAt[2] - failedAt[1], 4.5f, 2 * kFrame);
    // The 8 s delay, the half-second load that now succeeds, and 1 s to spare.
    Seconds(8.0f + 0.5f + 1.0f);
    ASSERT_TRUE(service->InterstitialReady());

    // After a success the next failure starts from 2 s again.
    settings.failedLoads = 1000;
    sdk->Configure(settings);
    // Showing uses up the loaded ad, so a new load follows and fails under the new settings.
    Run(service->CoShowInterstitial("intr_20"));
    Seconds(1.1f);
    sdk->PressClose();
    Seconds(1.0f);
    EXPECT_TRUE(done);
    // Without the reset this would be failure number 4 with a longer delay.
    EXPECT_EQ(Lines("Interstitial Load Failed").back(), "Interstitial Load Failed: 1 t=2");
}

TEST_F(AdServiceTest, OfflineLoadsAreRetriedEveryTwoSecondsWithoutGrowing)
{
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Start();
    // An offline attempt fails without any load time, so 7 s hold four of them, about 2 s apart.
    // The number stays at 1 in each line, which is what keeps the delay from doubling.
    Seconds(7.0f);
    EXPECT_EQ(Lines("Interstitial Load Failed"), std::vector<std::string>(4, "Interstitial Load Failed: 1 t=2"));
    EXPECT_EQ(sdk->Unit(Engine::Services::AdKind::Interstitial).loads, 0) << "no load is asked of the SDK offline";

    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // At worst a whole 2 s delay is still to run when the network returns, then the half-second
    // load, with 1 s to spare.
    Seconds(2.0f + 0.5f + 1.0f);
    EXPECT_TRUE(service->InterstitialReady());
}

TEST_F(AdServiceTest, AnAdThatNeverReportsItsCloseIsEndedByTheEmergencyButtonAfterFiveSeconds)
{
    // The SDK closes the ad but never says so, which would leave the show routine waiting.
    settings.loseHiddenCallback = true;
    sdk->Configure(settings);
    Start();
    Seconds(2.0f);
    ASSERT_TRUE(service->InterstitialReady());
    Run(service->CoShowInterstitial("intr_20"));
    Seconds(1.5f);
    sdk->PressClose();
    // 1.5 + 3 = 4.5 s since the show began; the 0.6 s further down bring it to 5.1 s, just past
    // the limit.
    Seconds(3.0f);
    EXPECT_FALSE(service->AnyVisible()) << "not before 5 s";
    EXPECT_TRUE(service->Playing);
    Seconds(0.6f);
    ASSERT_TRUE(service->AnyVisible());
    EXPECT_FALSE(done);

    service->emergencyNextButton->onClick.Emit();
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(service->Playing);
    // The button ends the wait but does not undo the show: the ad was on screen, so it still
    // counts.
    EXPECT_TRUE(service->LastAdShown);
    EXPECT_FALSE(service->AnyVisible());
}

TEST_F(AdServiceTest, AnEmptyMediationKeySkipsTheSdkWithItsLogLine)
{
    AdKeysValtrix::Values values = ValidKeys();
    values.mediationSdkKey.clear();
    Start(values);
    Seconds(3.0f);
    // Exactly one line after 3 s: the message is not repeated by later frames.
    EXPECT_EQ(Lines("AdService: MediationSdkKey is empty").size(), 1u);
    EXPECT_FALSE(service->Ready());
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_EQ(sdk->Unit(Engine::Services::AdKind::Interstitial).loads, 0);

    service->LoadRewarded();
    Run(service->CoShowRewarded());
    EXPECT_TRUE(done) << "shows end at once without ads";
    EXPECT_FALSE(service->LastRewardedReceived);
}

namespace {

using Morvek::HyperCasual::Analytics;

// An analytics SDK that is ready at once and keeps each event as "name key=value ...".
class RecordingSdk final : public Morvek::HyperCasual::IAnalyticsSdkWrapper {
public:
    bool Initializing() override { return false; }
    bool Ready() override { return true; }
    void SendEvent(Analytics::Event& e) override;
    void SendUserProperty(Analytics::UserProperty&) override {}
    std::vector<std::string> events;
};

// Only CustomName is read, so an event or parameter of a built-in type would appear without its
// name. std::to_string writes six decimals, so a revenue of 0.25 becomes "0.250000"; values
// neither string nor float are taken as integers.
void RecordingSdk::SendEvent(Analytics::Event& e)
{
    using ValueType = Analytics::ValueType;
    std::string line = e.CustomName;
    for (const auto& p : e.Parameters) {
        line += " " + p.CustomName + "=";
        line += p.ValueType == ValueType::String  ? p.StringValue
                : p.ValueType == ValueType::Float ? std::to_string(p.FloatValue)
                                                  : std::to_string(p.IntValue);
    }
    events.push_back(line);
}

}  // namespace

TEST_F(AdServiceTest, AnalyticsHearOfOneClickPerAdItsRevenueAndWhatFailed)
{
    RecordingSdk sent;
    analytics.SetAnalyticsSdk(&sent);
    settings.interstitialRevenue = 0.5;
    settings.bannerRevenue = 0.25;
    sdk->Configure(settings);
    Start();
    Run(service->CoShowInterstitial("intr_20"));  // not loaded yet
    Seconds(2.0f);
    ASSERT_TRUE(service->InterstitialReady());
    Run(service->CoShowInterstitial("intr_20"));
    sdk->PressAd();
    // The second press on the same ad must add no event. The banner press below counts separately,
    // as it belongs to another ad.
    sdk->PressAd();
    sdk->PressBanner();
    Seconds(1.1f);
    sdk->PressClose();
    Frames(2);

    // A display that fails ends the wait and is reported.
    Seconds(2.0f);
    settings.failDisplay = true;
    sdk->Configure(settings);
    Run(service->CoShowInterstitial("intr_20"));
    Frames(1);
    EXPECT_TRUE(done);
    // Comparing the whole list also rules out extra events. The banner's revenue comes before the
    // interstitial's because the banner appears by itself during the 2 s wait, ahead of the second
    // show.
    EXPECT_EQ(sent.events, (std::vector<std::string>{
                                     "mv_interstitial_not_ready",
                                     "mv_revenue placement=banner revenue=0.250000",
                                     "mv_revenue placement=interstitial revenue=0.500000",
                                     "mv_ad_click placement=interstitial",
                                     "mv_ad_click placement=banner",
                                     "mv_error arg=AddService.InterstitialDisplayFailed",
                                 }));
}

TEST_F(AdServiceTest, TheCountryCodeTellsChinaInAnyCaseAndForm)
{
    const struct {
        const char* code;
        bool china;
    } cases[] = {{"US", false}, {"cn", true}, {"CHN", true}, {"China", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TearDown();
        SetUp();
        // Set after SetUp and before Start, because IsInChina is checked with no further wait.
        settings.countryCode = c.code;
        sdk->Configure(settings);
        Start();
        EXPECT_EQ(service->IsInChina, c.china);
    }
}

TEST_F(AdServiceTest, TheBannerShowsOnceLoadedInItsColourAndHidesOnRequest)
{
    Start();
    EXPECT_FALSE(sdk->BannerVisible());
    Seconds(1.0f);
    ASSERT_TRUE(sdk->BannerVisible());
    // 0.75 is exact in binary, so the colours can be compared for equality.
    EXPECT_EQ(sdk->BannerColor(), (Engine::Color{0.75f, 0.75f, 0.75f, 0.75f}));
    service->HideBanner();
    Frames(1);
    EXPECT_FALSE(sdk->BannerVisible());
}
