// The desktop ad SDK on its own: what a load needs, when an ad may be closed, when a reward is
// granted.

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/ads/AdMediationSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine::Services;

// Long enough to be accepted as a key; the tests below cut one character off to get a refused one.
const std::string kKey(86, 'k');
const std::string kUnit = "0123456789abcdef";

// Runs the SDK as a component in a fresh world with short, distinct times, so that loading,
// closing and rewarding can be told apart by ticking frames.
class AdMediationSdkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::World::Reset(1);
        sdk = Engine::SceneObject::Create("AdMediationSdk")->AddComponent<AdMediationSdk>();
        AdSdkSettings s;
        s.loadSeconds = 0.5f;
        s.closeAfterSeconds = 1.0f;
        s.rewardSeconds = 2.0f;
        sdk->Configure(s);
    }
    void TearDown() override { Engine::World::Reset(1); }
    void Seconds(float s)
    {
        // Adding 0.5 before the cast rounds to the nearest frame, so 1.9 s gives 114 frames even
        // if the float product falls just below.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) runtime.Tick(1.0f / 60.0f);
    }
    // Sets the key before Initialize, then ticks six frames to give the start-up time to finish.
    void StartUp(const std::string& key)
    {
        sdk->SetSdkKey(key);
        sdk->Initialize();
        Seconds(0.1f);
    }

    Engine::Runtime runtime;
    AdMediationSdk* sdk = nullptr;
};

TEST_F(AdMediationSdkTest, ALoadNeedsAKeyAndAUnitIdOfTheirForms)
{
    const struct {
        const char* what;
        std::string key, unit;
        int error;
    } cases[] = {
        {"both well formed", kKey, kUnit, 0},
        {"key too short", kKey.substr(1), kUnit, kAdErrorInvalidKey},
        {"unit id in capitals", kKey, "0123456789ABCDEF", kAdErrorInvalidUnit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        // Each case gets a new SDK, so no key, loaded ad or subscriber is carried over from the
        // case before.
        SetUp();
        int error = 0;
        sdk->interstitialCallbacks.loadFailed.Subscribe([&](const std::string&, int code) { error = code; });
        StartUp(c.key);
        sdk->LoadInterstitial(c.unit);
        // Just past the configured load time of 0.5 s.
        Seconds(0.6f);
        // The error stays 0 for a good load, because the callback that sets it is not called.
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(sdk->IsInterstitialReady(c.unit), c.error == 0);
    }
}

TEST_F(AdMediationSdkTest, AnInterstitialClosesOnlyOnceItsCountdownIsOverAndIsThenGone)
{
    StartUp(kKey);
    std::vector<std::string> heard;
    sdk->interstitialCallbacks.hidden.Subscribe([&](const AdInfo& i) { heard.push_back("hidden " + i.placement); });
    sdk->interstitialCallbacks.displayFailed.Subscribe([&](const AdInfo&) { heard.push_back("failed"); });
    // Showing without a loaded ad reports a display failure, which is the first entry expected at
    // the end.
    sdk->ShowInterstitial(kUnit, "intr_20");  // not loaded
    sdk->LoadInterstitial(kUnit);
    Seconds(0.6f);
    sdk->ShowInterstitial(kUnit, "intr_20");
    Seconds(0.5f);
    // Only 0.5 s of the 1 s countdown has passed, so the press has no effect and does not raise
    // hidden.
    sdk->PressClose();
    EXPECT_TRUE(sdk->ShowingFullScreen()) << "too early";
    EXPECT_FALSE(sdk->CloseControl());
    // Brings the time on screen to 1.1 s, past the countdown.
    Seconds(0.6f);
    ASSERT_TRUE(sdk->CloseControl());
    sdk->PressClose();
    EXPECT_FALSE(sdk->ShowingFullScreen());
    EXPECT_FALSE(sdk->IsInterstitialReady(kUnit)) << "shown once, loaded again only on request";
    // One entry for each outcome: the early press added nothing, and the placement name came
    // through to the callback.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "hidden intr_20"}));
}

TEST_F(AdMediationSdkTest, ARewardedAdGrantsWhenItsCountdownEnds)
{
    StartUp(kKey);
    int granted = 0;
    sdk->rewardGranted.Subscribe([&](const AdInfo&) { ++granted; });
    sdk->LoadRewardedAd(kUnit);
    Seconds(0.6f);
    sdk->ShowRewardedAd(kUnit);
    EXPECT_TRUE(sdk->CloseControl()) << "it may be closed at once, losing the reward";
    // Stops 0.1 s short of the 2 s needed for the reward.
    Seconds(1.9f);
    EXPECT_EQ(granted, 0);
    // The remaining 0.1 s is shown as 1, so the seconds are rounded up and do not read 0 before
    // the reward is due.
    EXPECT_EQ(sdk->SecondsLeft(), 1);
    Seconds(0.2f);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(sdk->RewardEarned());
    // The ad stays open well past its countdown to show that the reward is not granted again.
    Seconds(1.0f);
    EXPECT_EQ(granted, 1) << "once";
}

}  // namespace
