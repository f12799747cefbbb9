#include "engine/services/ads/AdPlaceholderView.h"

#include "engine/scene/SceneObject.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Button.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace Engine::Services {

using namespace Engine::UI;

namespace {

// Above every game canvas and the service's own windows.
constexpr int kSortingOrder = 30000;

const Color kInk{0.11f, 0.12f, 0.16f};
const Color kMuted{0.42f, 0.44f, 0.5f};
const Color kInterstitialArt{0.18f, 0.42f, 0.86f};
const Color kRewardedArt{0.5f, 0.27f, 0.86f};
const Color kCallToAction{0.98f, 0.5f, 0.13f};

SceneObject* Child(SceneObject* parent, const std::string& name)
{
    return SceneObject::Create(name, &parent->transform());
}

RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

Image* Panel(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
             std::shared_ptr<Sprite> sprite, Color color)
{
    SceneObject* o = Child(parent, name);
    Place(o, anchor, position, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = ImageType::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size, TextAnchor alignment,
            Color color)
{
    SceneObject* o = Child(parent, name);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// A centred line of text on the card, its top y units below the card's top.
Text* CardLine(SceneObject* card, const std::string& name, int size, Color color, float y, float height)
{
    Text* t = Label(card, name, "", size, TextAnchor::MiddleCenter, color);
    RectTransform* r = t->gameObject().GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1.0f};
    r->anchoredPosition = {0, y};
    r->sizeDelta = {820, height};
    return t;
}

void MakeButton(Image* image, std::function<void()> onClick)
{
    image->raycastTarget = true;
    auto* button = image->gameObject().AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick.Subscribe(std::move(onClick));
}

std::string Money(double usd)
{
    char text[32];
    std::snprintf(text, sizeof text, "$%.4f", usd);
    return text;
}

const char* PhaseName(AdPhase phase)
{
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
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 1.0f;
    BuildBanner(root);
    BuildFullScreen(root);
    BuildDebugger(root);
}

void AdPlaceholderView::BuildFullScreen(SceneObject* root)
{
    fullScreen = Child(root, "FullScreenAd");
    fullScreen->AddComponent<RectTransform>()->Stretch();
    // The backdrop takes every press, so nothing under the ad reacts.
    auto* backdrop = fullScreen->AddComponent<Image>();
    backdrop->color = {0.03f, 0.04f, 0.07f, 0.9f};

    const auto rounded = Sprite::RoundedRect(96, 96, 40);
    Image* card = Panel(fullScreen, "Card", {0.5f, 0.5f}, {0, 0}, {900, 1500}, rounded, {0.97f, 0.97f, 0.98f});
    SceneObject* c = &card->gameObject();
    art = Panel(c, "Art", {0.5f, 1.0f}, {0, -40}, {820, 800}, rounded, kInterstitialArt);
    Label(&art->gameObject(), "Headline", "PLACEHOLDER\nAD", 110, TextAnchor::MiddleCenter, Color::white())
        ->lineSpacing = 1.1f;
    Image* badge = Panel(c, "Badge", {0.0f, 1.0f}, {70, -70}, {120, 70}, rounded, {1.0f, 0.82f, 0.2f});
    Label(&badge->gameObject(), "Glyph", "AD", 44, TextAnchor::MiddleCenter, kInk);

    title = CardLine(c, "Title", 72, kInk, -880, 100);
    detail = CardLine(c, "Detail", 40, kMuted, -990, 60);
    status = CardLine(c, "Status", 52, kInk, -1080, 80);

    Image* track = Panel(c, "Progress", {0.5f, 1.0f}, {0, -1180}, {720, 28}, Sprite::RoundedRect(32, 32, 14),
                         {0.86f, 0.87f, 0.9f});
    progress = &track->gameObject();
    Image* fill = Panel(progress, "Fill", {0.0f, 0.5f}, {0, 0}, {0, 28}, Sprite::RoundedRect(32, 32, 14), kRewardedArt);
    progressFill = fill->gameObject().GetComponent<RectTransform>();

    Image* action = Panel(c, "CallToAction", {0.5f, 0.0f}, {0, 70}, {640, 150}, rounded, kCallToAction);
    Label(&action->gameObject(), "Label", "LEARN MORE", 60, TextAnchor::MiddleCenter, Color::white());
    MakeButton(action, [this] { this->sdk.PressAd(); });

    closeCircle = Panel(c, "Close", {1.0f, 1.0f}, {-20, -20}, {130, 130}, Sprite::Circle(128), {0.1f, 0.1f, 0.13f, 0.85f});
    closeGlyph = Label(&closeCircle->gameObject(), "Glyph", "", 64, TextAnchor::MiddleCenter, Color::white());
    MakeButton(closeCircle, [this] { this->sdk.PressClose(); });
}

void AdPlaceholderView::BuildBanner(SceneObject* root)
{
    bannerStrip = Panel(root, "Banner", {0.5f, 0.0f}, {0, 0}, {0, 170}, Sprite::RoundedRect(8, 8, 2), {});
    banner = &bannerStrip->gameObject();
    RectTransform* r = banner->GetComponent<RectTransform>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 0.0f};
    MakeButton(bannerStrip, [this] { this->sdk.PressBanner(); });
    Image* badge = Panel(banner, "Badge", {0.5f, 0.5f}, {-330, 0}, {96, 60}, Sprite::RoundedRect(48, 48, 16),
                         {1.0f, 0.82f, 0.2f});
    Label(&badge->gameObject(), "Glyph", "AD", 36, TextAnchor::MiddleCenter, kInk);
    Label(banner, "Caption", "Placeholder banner", 52, TextAnchor::MiddleCenter, kInk);
}

void AdPlaceholderView::BuildDebugger(SceneObject* root)
{
    debugger = Child(root, "AdDebugger");
    debugger->AddComponent<RectTransform>()->Stretch();
    debugger->AddComponent<Image>()->color = {0.03f, 0.04f, 0.07f, 0.8f};
    Image* panel = Panel(debugger, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1600}, Sprite::RoundedRect(96, 96, 40),
                         {0.12f, 0.13f, 0.18f, 0.97f});
    SceneObject* p = &panel->gameObject();
    debuggerTitle = Label(p, "Title", "", 60, TextAnchor::UpperCenter, Color::white());
    debuggerTitle->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -50};
    debuggerBody = Label(p, "Body", "", 38, TextAnchor::UpperLeft, {0.85f, 0.88f, 0.95f});
    debuggerBody->lineSpacing = 1.25f;
    RectTransform* body = debuggerBody->gameObject().GetComponent<RectTransform>();
    body->anchoredPosition = {0, -80};
    body->sizeDelta = {-120, -260};
    Image* close = Panel(p, "Close", {0.5f, 0.0f}, {0, 50}, {420, 120}, Sprite::RoundedRect(96, 96, 40), kCallToAction);
    Label(&close->gameObject(), "Label", "CLOSE", 52, TextAnchor::MiddleCenter, Color::white());
    MakeButton(close, [this] { this->sdk.CloseDebugger(); });
}

SceneObject* AdPlaceholderView::CloseControl() const
{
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
        const float rewardSeconds = std::max(sdk.settings().rewardSeconds, 0.001f);
        const float done = sdk.RewardEarned() ? 1.0f : 1.0f - static_cast<float>(left) / rewardSeconds;
        progressFill->sizeDelta.x = 720.0f * std::clamp(done, 0.0f, 1.0f);
    } else {
        status->text = sdk.CloseOffered() ? "" : "You can close this ad in " +
                                                                             std::to_string(left) + " s";
    }
    progress->SetActive(rewarded);
    const bool closable = sdk.CloseOffered();
    closeCircle->gameObject().SetActive(closable || !rewarded);
    closeGlyph->text = closable ? "×" : std::to_string(left);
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
        const char* names[] = {"Interstitial", "Rewarded", "Banner"};
        for (int i = 0; i < 3; ++i) {
            const AdUnitState& u = sdk.Unit(static_cast<AdKind>(i));
            body += std::string("\n") + names[i] + "  " + (u.id.empty() ? "(no unit)" : u.id) + "\n  " +
                    PhaseName(u.phase) + ", loads " + std::to_string(u.loads) + ", failed " +
                    std::to_string(u.failures) + "\n  shown " + std::to_string(u.impressions) + ", clicks " +
                    std::to_string(u.clicks) + ", revenue " + Money(u.revenue) + "\n";
        }
    } else {
        body = "Last creative:\n" + (sdk.LastCreative().empty() ? std::string("(none shown yet)") : sdk.LastCreative());
        body += std::string("\n\nFull-screen ad showing: ") + (sdk.ShowingFullScreen() ? "yes" : "no") +
                "\nBanner visible: " + (sdk.BannerVisible() ? "yes" : "no");
    }
    debuggerBody->text = body;
}

void AdPlaceholderView::Refresh()
{
    canvas->SetEnabled(sdk.AnythingVisible());
    banner->SetActive(sdk.BannerVisible());
    bannerStrip->color = sdk.BannerColor();
    fullScreen->SetActive(sdk.ShowingFullScreen());
    if (sdk.ShowingFullScreen()) RefreshFullScreen();
    debugger->SetActive(sdk.OpenDebugger() != AdMediationSdk::Debugger::None);
    if (debugger->activeSelf()) RefreshDebugger();
}

}  // namespace Engine::Services
