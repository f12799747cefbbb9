// The desktop ads over the duel as a player sees them: the interstitial placeholder after a win,
// the rewarded placeholder with its countdown under way, and the mediation debugger. The PNGs are
// kept in artifacts/.

#include "ScreenshotFixture.h"

#include "arena/Level.h"
#include "fighters/Player.h"
#include "engine/services/review/InAppReview.h"
#include "hypercasual/SystemService.h"

namespace {

using Engine::Color;
using Engine::Image;

// Channels are compared one by one and alpha is ignored. The bound is strict: with a tolerance of
// 0.06, a red of 0.18 matches values above 0.12 and below 0.24.
bool Near(Color a, Color b, float tolerance)
{
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

class AdScreenshotTest : public ScreenshotFixture {
protected:
    // The path is looked up from the ads object and the result is dereferenced at once, so it must
    // name an object that exists when the call is made.
    Engine::SceneObject& Part(const char* path) { return *Ads().gameObject().Find(path); }
    Morvek::HyperCasual::SystemService& Service()
    {
        return *Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>();
    }
    // A whole percentage, rounded down by integer division: 619 matching pixels of 1000 give 61.
    // The area is held to at least 1 so that an empty rectangle doesn't divide by zero.
    int Share(const Image& image, const char* path, Color color)
    {
        const PixelRect r = ScreenRect(Part(path));
        const int n = CountPixels(image, Part(path), [&](Color c) { return Near(c, color, 0.06f); });
        return 100 * n / std::max(1, (r.x1 - r.x0) * (r.y1 - r.y0));
    }
    // The card sits in the middle of the screen, whole.
    void ExpectCentredCard()
    {
        // Two pixels of slack absorb the rounding of the integer midpoints. Wholeness is checked
        // from top to bottom only.
        const PixelRect card = ScreenRect(Part("FullScreenAd/Card"));
        EXPECT_NEAR((card.x0 + card.x1) / 2, kShotWidth / 2, 2);
        EXPECT_NEAR((card.y0 + card.y1) / 2, kShotHeight / 2, 2);
        EXPECT_GE(card.y0, 0);
        EXPECT_LE(card.y1, kShotHeight);
    }
};

TEST_F(AdScreenshotTest, InterstitialPlaceholderAfterAWin)
{
    // The ad has to be loaded before the win, or there would be nothing to show when the round
    // ends.
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Service().InterstitialReady(); }));
    // With a zero interval, the time since the last ad can't hold this one back.
    Driver().interstitialInterval = 0.0f;
    // Killing the second fighter ends the round as a win without a bot having to play it.
    Driver().CurrentLevel()->Players()[1]->DebugKill();
    ASSERT_TRUE(TickUntil([&] { return Ads().ShowingFullScreen(); }, 60 * 10));
    Frames(6);
    const Image shot = Shot("ad_interstitial");
    ExpectCentredCard();
    EXPECT_GT(Share(shot, "FullScreenAd/Card/Art", {0.18f, 0.42f, 0.86f}), 60) << "the art panel's blue";
    EXPECT_GT(Share(shot, "FullScreenAd/Card/CallToAction", {0.98f, 0.5f, 0.13f}), 50) << "the orange button";
    // The duel behind is dimmed to near black.
    const Color corner = shot.Pixel(10, kShotHeight - 10);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.45f);
    EXPECT_FALSE(Ads().CloseOffered()) << "the close control still counts down";
}

TEST_F(AdScreenshotTest, RewardedPlaceholderWithItsCountdownUnderWay)
{
    // A copy with one field changed, so the other settings keep their values. It is applied before
    // the rewarded ad is loaded and shown.
    Engine::Services::AdSdkSettings s = Ads().settings();
    s.rewardSeconds = 5.0f;
    Ads().Configure(s);
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() != nullptr; }));
    Service().LoadRewarded();
    ASSERT_TRUE(TickUntil([&] { return Service().RewardedReady(); }, 60 * 5));
    // Started without waiting for it to finish, which leaves the test free to take its picture in
    // the middle of the countdown.
    Service().StartRoutine(Service().CoShowRewarded());
    // At 60 frames a second, 80 frames are about 1.33 s. Of the 5 s some 3.67 remain, shown as 4,
    // and the bar is about 27% full.
    Frames(80);
    const Image shot = Shot("ad_rewarded");
    ExpectCentredCard();
    EXPECT_EQ(Ads().SecondsLeft(), 4);
    EXPECT_GT(Share(shot, "FullScreenAd/Card/Art", {0.5f, 0.27f, 0.86f}), 60) << "the art panel's purple";
    // The progress bar is a quarter full: purple on its left, grey on its right.
    const PixelRect bar = ScreenRect(Part("FullScreenAd/Card/Progress"));
    const int y = (bar.y0 + bar.y1) / 2;
    // The samples lie at one eighth and seven eighths of the bar's width. With the fill near a
    // quarter, both stay clear of its edge, so a few frames more or less don't matter.
    EXPECT_TRUE(Near(shot.Pixel(bar.x0 + (bar.x1 - bar.x0) / 8, y), {0.5f, 0.27f, 0.86f}, 0.08f));
    EXPECT_TRUE(Near(shot.Pixel(bar.x1 - (bar.x1 - bar.x0) / 8, y), {0.86f, 0.87f, 0.9f}, 0.08f));
    EXPECT_FALSE(Service().LastRewardedReceived());
}

TEST_F(AdScreenshotTest, MediationDebuggerShowsTheAdUnits)
{
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Service().InterstitialReady(); }));
    Service().ShowMediationDebugger();
    Frames(2);
    const Image shot = Shot("ad_mediation_debugger");
    const auto* body = Part("AdDebugger/Panel/Body").GetComponent<Engine::UI::Text>();
    // The load count is part of the match, so a second interstitial load before the debugger opens
    // would fail here.
    EXPECT_NE(body->text.find("Interstitial  607ecabd7cd6eb35\n  ready, loads 1"), std::string::npos) << body->text;
    const auto light = [](Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.75f; };
    EXPECT_GT(CountPixels(shot, Part("AdDebugger/Panel/Body"), light), 1000) << "the text is drawn";
}

}  // namespace

namespace {

TEST_F(AdScreenshotTest, ReviewPromptOverTheDuel)
{
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() != nullptr; }));
    Service().RequestInAppReviewForDebug();
    Frames(3);
    auto& review = Engine::Services::InAppReview::Instance();
    // Asserted rather than expected, because the card and star found under the prompt are
    // dereferenced below.
    ASSERT_TRUE(review.PromptVisible());
    const Image shot = Shot("review_prompt");

    const PixelRect card = ScreenRect(*review.gameObject().Find("ReviewPrompt/Card"));
    EXPECT_NEAR((card.x0 + card.x1) / 2, kShotWidth / 2, 2);
    EXPECT_NEAR((card.y0 + card.y1) / 2, kShotHeight / 2, 2);
    const auto grey = [](Color c) { return Near(c, {0.78f, 0.8f, 0.85f}, 0.06f); };
    EXPECT_GT(CountPixels(shot, *review.gameObject().Find("ReviewPrompt/Card/Star3"), grey), 300) << "a star, unlit";
}

}  // namespace
