// The bot's rounds with ads: interstitials come only between rounds, at the interval of the
// drawn A/B group, and the run's records name them.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "engine/core/Time.h"
#include "fighters/Player.h"
#include "hypercasual/AdService.h"
#include "hypercasual/SystemService.h"

// The afterFrame hook counts the frames on which an interstitial covers the screen, and among them
// those where the duel was still live, while Autoplay plays the rounds. The round records are then
// checked against the interval the game ended up with.
TEST_F(DuelFixture, InterstitialsComeOnlyBetweenRoundsAtTheDrawnIntervalAndTheReportListsThem)
{
    using Engine::Services::AdKind;
    int framesShown = 0;
    int shownInDuel = 0;
    AutoplayOptions options;
    options.rounds = 20;
    options.afterFrame = [&](float) {
        const auto* ads = Engine::Services::AdMediationSdk::Current();
        if (!ads || !ads->ShowingFullScreen() || ads->ShownKind() != AdKind::Interstitial) return true;
        ++framesShown;
        // The duel waits behind the ad: no drawing, no play, physics paused.
        const Main::State state = Driver().GetState();
        if (state == Main::State::Drawing || state == Main::State::Playing || !Driver().PhysicsPaused()) ++shownInDuel;
        return true;
    };
    const auto rounds = Autoplay::Run(runtime, options);
    ASSERT_EQ(rounds.size(), 20u);
    // Without this the zero below would also hold in a run that showed no interstitial at all.
    EXPECT_GT(framesShown, 0);
    EXPECT_EQ(shownInDuel, 0);

    const float interval = Driver().interstitialInterval;
    const auto& groups = Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>()->GetAbTestValueList();
    EXPECT_EQ(interval, static_cast<float>(groups.GetTestGroupIntValue(4, "InterstitialInterval", 0)));
    // The cast drops any fraction, so an interval of 30 gives "intr_30".
    const std::string placement = "intr_" + std::to_string(static_cast<int>(interval));
    int shown = 0;
    float playedSinceLast = 0.0f;
    for (const RoundRecord& r : rounds) {
        // Added before the check for an ad, since the round an ad follows belongs to the stretch
        // before it. With rounds of 12, 15 and 9 s and an ad on the third, the sum is 36 and the
        // ad's own count must be at least 35.9.
        playedSinceLast += r.time;
        if (!r.interstitial) continue;
        ++shown;
        EXPECT_EQ(r.interstitial->placement, placement);
        EXPECT_GE(r.interstitial->after, interval) << "none before its interval";
        // Play time since the last one: the rounds plus what lies between them (draw, loads, result).
        EXPECT_GE(r.interstitial->after, playedSinceLast - 0.1f);
        playedSinceLast = 0.0f;
    }
    EXPECT_GE(shown, 2) << "20 rounds hold several intervals";
    EXPECT_NE(RoundReportJson(rounds).find("\"placement\": \"" + placement + "\""), std::string::npos);
}

TEST_F(DuelFixture, AnAdThatNeverReportsItsCloseIsPassedWithTheNextButtonAndTheGameGoesOn)
{
    Engine::Services::AdSdkSettings lossy = Ads().settings();
    lossy.loseHiddenCallback = true;
    Ads().Configure(lossy);
    // Called before an ad is up: the waits below press nothing themselves and count on it to close
    // the ad and press NEXT.
    CloseOverlaysAsAPlayer();
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Driver().GetState() == Main::State::Drawing; }));
    auto& service = *Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>();
    // With no interval to wait out, the win forced on the next line is enough to bring an
    // interstitial.
    Driver().interstitialInterval = 0.0f;
    Driver().CurrentLevel()->Players()[1]->DebugKill();
    ASSERT_TRUE(TickUntil([&] { return Ads().ShowingFullScreen(); }, 60 * 10));
    const float shownAt = Engine::Time::unscaledTime();
    ASSERT_TRUE(TickUntil([&] { return !Ads().ShowingFullScreen(); }, 120)) << "closed, but never reported";
    // The ad has left the screen, but the service still counts it as playing because the close
    // never reached it.
    EXPECT_TRUE(service.AdPlaying());
    ASSERT_TRUE(TickUntil([&] { return service.GetAdService()->AnyVisible(); }, 60 * 6));
    // The tolerance is three frames of 1/60 s.
    EXPECT_NEAR(Engine::Time::unscaledTime() - shownAt, 5.0f, 0.05f) << "5 s after the ad began";
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Driver().GetState() == Main::State::Drawing; }, 60 * 5))
        << "NEXT pressed: the next round begins";
    EXPECT_FALSE(service.AdPlaying());
    EXPECT_TRUE(service.LastInterstitialShown());
}

TEST_F(DuelFixture, ARewardedAdLongerThanTheEmergencyWaitIsWatchedToItsRewardNotSkipped)
{
    // The app's NEXT button comes up under the ad after 5 s; a player sees only the ad.
    Engine::Services::AdSdkSettings longer = Ads().settings();
    longer.rewardSeconds = 7.0f;
    Ads().Configure(longer);
    CloseOverlaysAsAPlayer();
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() != nullptr; }));
    auto& service = *Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>();
    service.LoadRewarded();
    ASSERT_TRUE(TickUntil([&] { return service.RewardedReady(); }, 60 * 5));
    bool done = false;
    // The service and the flag come in as parameters because a coroutine keeps those in its own
    // frame. Captures would live in the temporary lambda, which is gone once this statement ends,
    // while the routine is still suspended. The flag is a reference, so done must outlive the
    // routine.
    service.StartRoutine([](Morvek::HyperCasual::SystemService& s, bool& flag) -> Engine::Routine {
        co_await s.CoShowRewarded();
        flag = true;
    }(service, done));
    ASSERT_TRUE(TickUntil([&] { return done; }, 60 * 10));
    EXPECT_TRUE(service.LastRewardedReceived());
    EXPECT_FALSE(Ads().ShowingFullScreen()) << "closed by its own control";
    EXPECT_FALSE(service.RewardedReady()) << "granted: not loaded again until asked";
}
