/*
 * Draws the state of AdMediationSdk as overlay widgets and passes presses back to it. The
 * constructor builds the banner, the full-screen ad and the debugger once, on the SDK's own scene
 * object. Refresh then shows or hides each part and rewrites its texts and colours from the SDK's
 * getters. No ad state is kept here, so a press changes the SDK and the widgets follow at the next
 * Refresh. The button handlers capture this, so the view must live as long as its buttons can be
 * pressed.
 */
#include "engine/services/ads/AdPlaceholderView.h"

#include "engine/scene/SceneObject.h"
#include "engine/services/OverlayWidgets.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

#include <algorithm>
#include <cstdio>

namespace Engine::Services {

using namespace Engine::UI;

namespace {

const Color kInterstitialArt{0.18f, 0.42f, 0.86f};
const Color kRewardedArt{0.5f, 0.27f, 0.86f};
const Color kBadge{1.0f, 0.82f, 0.2f};
// Width of both the track and the full fill, so a finished countdown fills the bar exactly.
constexpr float kProgressWidth = 720.0f;

// Four decimals, because one impression may earn a fraction of a cent: 0.0042 gives "$0.0042".
// snprintf cuts a text too long for the buffer instead of writing past it.
std::string Money(double usd)
{
    char text[32];
    std::snprintf(text, sizeof text, "$%.4f", usd);
    return text;
}

const char* PhaseName(AdPhase phase)
{
    // There is no default case, so a compiler can warn when a new phase is left out; the return
    // below covers values outside the enum.
    switch (phase) {
    case AdPhase::Empty: return "not loaded";
    case AdPhase::Loading: return "loading";
    case AdPhase::Ready: return "ready";
    case AdPhase::Showing: return "showing";
    }
    return "";
}

}  // namespace

AdPlaceholderView::AdPlaceholderView(AdMediationSdk& sdk) : sdk(sdk)
{
    SceneObject* root = &sdk.gameObject();
    canvas = MakeOverlayCanvas(root);
    BuildBanner(root);
    BuildFullScreen(root);
    BuildDebugger(root);
}

void AdPlaceholderView::BuildFullScreen(SceneObject* root)
{
    fullScreen = Backdrop(root, "FullScreenAd", 0.9f);
    SceneObject* card = &RoundedPanel(fullScreen, "Card", {0.5f, 0.5f}, {0, 0}, {900, 1500}, {0.97f, 0.97f, 0.98f})
                             ->gameObject();
    art = RoundedPanel(card, "Art", {0.5f, 1.0f}, {0, -40}, {820, 800}, kInterstitialArt);
    Label(&art->gameObject(), "Headline", "PLACEHOLDER\nAD", 92, TextAnchor::MiddleCenter, Color::white())
        ->lineSpacing = 1.1f;
    Image* badge = RoundedPanel(card, "Badge", {0.0f, 1.0f}, {70, -70}, {120, 70}, kBadge);
    Label(&badge->gameObject(), "Glyph", "AD", 44, TextAnchor::MiddleCenter, kOverlayInk);

    // The rows are set by hand, measured down from the card's top: the art ends at 840, the title
    // spans 880 to 980, the detail 990 to 1050, the status 1080 to 1160 and the bar 1180 to 1208.
    // The button starts at 1280 on this 1500-unit card. A taller row means moving those below it.
    title = Line(card, "Title", 72, kOverlayInk, -880, {820, 100});
    detail = Line(card, "Detail", 40, kOverlayMuted, -990, {820, 60});
    status = Line(card, "Status", 52, kOverlayInk, -1080, {820, 80});

    const auto bar = Sprite::RoundedRect(32, 32, 14);
    progress = &Panel(card, "Progress", {0.5f, 1.0f}, {0, -1180}, {kProgressWidth, 28}, bar, {0.86f, 0.87f, 0.9f})
                    ->gameObject();
    // Hangs from the middle of the track's left edge, so it grows to the right as
    // RefreshFullScreen widens it from 0.
    progressFill = Panel(progress, "Fill", {0.0f, 0.5f}, {0, 0}, {0, 28}, bar, kRewardedArt)
                       ->gameObject()
                       .GetComponent<RectTransform>();

    LabelButton(card, "CallToAction", "LEARN MORE", {0.5f, 0.0f}, {0, 70}, {640, 150}, kOverlayAccent,
                [this] { this->sdk.PressAd(); });

    closeCircle = Panel(card, "Close", {1.0f, 1.0f}, {-20, -20}, {130, 130}, Sprite::Circle(128),
                        {0.1f, 0.1f, 0.13f, 0.85f});
    closeGlyph = Label(&closeCircle->gameObject(), "Glyph", "", 64, TextAnchor::MiddleCenter, Color::white());
    // The circle can be pressed during an interstitial's countdown too; PressClose does nothing
    // until CloseOffered is true.
    MakeButton(closeCircle, [this] { this->sdk.PressClose(); });
}

void AdPlaceholderView::BuildBanner(SceneObject* root)
{
    // The empty colour is only a start value; Refresh sets the SDK's banner colour.
    bannerStrip = Panel(root, "Banner", {0.5f, 0.0f}, {0, 0}, {0, 170}, Sprite::RoundedRect(8, 8, 2), {});
    banner = &bannerStrip->gameObject();
    RectTransform* r = banner->GetComponent<RectTransform>();
    // Panel put both anchors at the bottom centre. Spread over the parent's width, they make
    // sizeDelta.x an addition to that width, so its 0 now means full width, while 170 remains the
    // height.
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 0.0f};
    MakeButton(bannerStrip, [this] { this->sdk.PressBanner(); });
    Image* badge = RoundedPanel(banner, "Badge", {0.5f, 0.5f}, {-330, 0}, {96, 60}, kBadge);
    Label(&badge->gameObject(), "Glyph", "AD", 36, TextAnchor::MiddleCenter, kOverlayInk);
    Label(banner, "Caption", "Placeholder banner", 52, TextAnchor::MiddleCenter, kOverlayInk);
}

void AdPlaceholderView::BuildDebugger(SceneObject* root)
{
    debugger = Backdrop(root, "AdDebugger", 0.8f);
    SceneObject* panel =
        &RoundedPanel(debugger, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1600}, {0.12f, 0.13f, 0.18f, 0.97f})
             ->gameObject();
    debuggerTitle = Line(panel, "Title", 60, Color::white(), -50, {900, 90});
    debuggerBody = Label(panel, "Body", "", 44, TextAnchor::UpperLeft, {0.85f, 0.88f, 0.95f});
    debuggerBody->lineSpacing = 1.25f;
    RectTransform* body = debuggerBody->gameObject().GetComponent<RectTransform>();
    // The label is stretched, so its size is relative to the panel: 1000 - 120 gives 880 wide and
    // 1600 - 320 gives 1280 high. The offset moves it 60 units down, away from the title.
    body->anchoredPosition = {0, -60};
    body->sizeDelta = {-120, -320};
    LabelButton(panel, "Close", "CLOSE", {0.5f, 0.0f}, {0, 50}, {420, 120}, kOverlayAccent,
                [this] { this->sdk.CloseDebugger(); });
}

SceneObject* AdPlaceholderView::CloseControl() const
{
    // During an interstitial's countdown the circle is on screen but shows the seconds, so it is
    // not yet handed out as a control.
    return sdk.ShowingFullScreen() && sdk.CloseOffered() ? &closeCircle->gameObject() : nullptr;
}

void AdPlaceholderView::RefreshFullScreen()
{
    const bool rewarded = sdk.ShownKind() == AdKind::Rewarded;
    const AdUnitState& unit = sdk.Unit(sdk.ShownKind());
    art->color = rewarded ? kRewardedArt : kInterstitialArt;
    title->text = rewarded ? "Rewarded video" : "Interstitial";
    detail->text = "unit " + unit.id + (sdk.ShownPlacement().empty() ? "" : "  ·  " + sdk.ShownPlacement());
    const int left = sdk.SecondsLeft();
    if (rewarded) {
        status->text = sdk.RewardEarned() ? "Reward granted" : "Reward in " + std::to_string(left) + " s";
        // The lower bound keeps the division below defined when the setting is 0.
        const float rewardSeconds = std::max(sdk.settings().rewardSeconds, 0.001f);
        // left is in whole seconds, so the bar moves in steps: with 5 reward seconds and 2 left,
        // done is 0.6 and the fill 432 of 720 units. The clamp matters for fractional settings:
        // 4.5 starts with 5 left, which would give a negative width.
        const float done = sdk.RewardEarned() ? 1.0f : 1.0f - static_cast<float>(left) / rewardSeconds;
        progressFill->sizeDelta.x = kProgressWidth * std::clamp(done, 0.0f, 1.0f);
    } else {
        status->text = sdk.CloseOffered() ? "" : "You can close this ad in " + std::to_string(left) + " s";
    }
    progress->SetActive(rewarded);
    // A rewarded ad can be closed at once (losing the reward); an interstitial counts down first.
    closeGlyph->text = sdk.CloseOffered() ? "×" : std::to_string(left);
}

void AdPlaceholderView::RefreshDebugger()
{
    const bool mediation = sdk.OpenDebugger() == AdMediationSdk::Debugger::Mediation;
    debuggerTitle->text = mediation ? "Mediation Debugger" : "Creative Debugger";
    std::string body;
    if (mediation) {
        body = std::string("SDK key: ") + (sdk.KeyValid() ? "valid" : "missing or malformed") +
               "\nInitialised: " + (sdk.IsInitialized() ? "yes" : "no") + "\nCountry: " + sdk.CountryCode() +
               "\nNetwork: " + AdMediationSdk::kNetworkName + "\n";
        // Indexed by the numeric values of AdKind, so the order here and the loop's bound must
        // follow that enum.
        const char* names[] = {"Interstitial", "Rewarded", "Banner"};
        for (int i = 0; i < 3; ++i) {
            const AdUnitState& u = sdk.Unit(static_cast<AdKind>(i));
            body += std::string("\n") + names[i] + "  " + (u.id.empty() ? "(no unit)" : u.id) + "\n  " +
                    PhaseName(u.phase) + ", loads " + std::to_string(u.loads) + ", failed " +
                    std::to_string(u.failures) + "\n  shown " + std::to_string(u.impressions) + ", clicks " +
                    std::to_string(u.clicks) + ", revenue " + Money(u.revenue) + "\n";
        }
    } else {
        body = "Last creative:\n" +
               (sdk.LastCreative().empty() ? std::string("(none shown yet)") : sdk.LastCreative());
        body += std::string("\n\nFull-screen ad showing: ") + (sdk.ShowingFullScreen() ? "yes" : "no") +
                "\nBanner visible: " + (sdk.BannerVisible() ? "yes" : "no");
    }
    debuggerBody->text = body;
}

void AdPlaceholderView::Refresh()
{
    // With no ad, banner or debugger to show, the whole canvas is switched off.
    canvas->SetEnabled(sdk.AnythingVisible());
    banner->SetActive(sdk.BannerVisible());
    bannerStrip->color = sdk.BannerColor();
    fullScreen->SetActive(sdk.ShowingFullScreen());
    // Hidden parts keep their old texts; they are brought up to date in the same call that shows
    // them again.
    if (sdk.ShowingFullScreen()) RefreshFullScreen();
    debugger->SetActive(sdk.OpenDebugger() != AdMediationSdk::Debugger::None);
    if (debugger->activeSelf()) RefreshDebugger();
}

}  // namespace Engine::Services
