// The bot's rounds with ads: interstitials come only between rounds, at the interval of the
// drawn A/B group, and the run's records name them.

#include "DuelFixture.h"

#include "hypercasual/SystemService.h"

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
    EXPECT_GT(framesShown, 0);
    EXPECT_EQ(shownInDuel, 0);

    const float interval = Driver().interstitialInterval;
    const auto& groups = Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>()->GetAbTestValueList();
    EXPECT_EQ(interval, static_cast<float>(groups.GetTestGroupIntValue(4, "InterstitialInterval", 0)));
    const std::string placement = "intr_" + std::to_string(static_cast<int>(interval));
    int shown = 0;
    float playedSinceLast = 0.0f;
    for (const RoundRecord& r : rounds) {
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
