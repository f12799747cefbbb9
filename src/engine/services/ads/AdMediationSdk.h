#pragma once
// The ad mediation SDK on a desktop: placeholder ads drawn on its own overlay canvas. Loads
// complete (or fail, as configured) after a delay of unscaled time; an interstitial offers its
// close control after a few seconds; a rewarded ad counts down and grants its reward only when
// the countdown completes (it can be closed early, granting nothing); the banner is a strip at
// the bottom. Callbacks arrive on the main thread, as the real SDK's do.

#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/services/ads/AdSdkSettings.h"

#include <memory>
#include <string>

namespace Engine::Services {

class AdPlaceholderView;

enum class AdKind { Interstitial = 0, Rewarded = 1, Banner = 2 };

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
};

struct AdCallbacks {
    Signal<const AdInfo&> loaded;
    Signal<const std::string&, int> loadFailed;  // unit id, error code
    Signal<const AdInfo&> displayFailed;
    Signal<const AdInfo&> hidden;
    Signal<const AdInfo&> clicked;
    Signal<const AdInfo&> revenuePaid;
};

// Load error codes, as the real SDK numbers them.
constexpr int kAdErrorNoFill = 204;
constexpr int kAdErrorInvalidKey = -5;
constexpr int kAdErrorInvalidUnit = -6;

enum class AdPhase { Empty, Loading, Ready, Showing };

struct AdUnitState {
    std::string id;
    AdPhase phase = AdPhase::Empty;
    float loadLeft = 0.0f;
    int loads = 0;
    int failures = 0;
    int impressions = 0;
    int clicks = 0;
    double revenue = 0.0;
};

class AdMediationSdk final : public Component {
public:
    static constexpr int kBannerBottomCenter = 7;
    static constexpr const char* kNetworkName = "Placeholder";

    AdMediationSdk();
    ~AdMediationSdk() override;

    // The SDK in the scene; one is created with the environment's settings when there is none.
    static AdMediationSdk& Instance();
    // The one in the scene, or null; no search.
    static AdMediationSdk* Current();
    void Configure(const AdSdkSettings& s) { settings_ = s; }
    const AdSdkSettings& settings() const { return settings_; }

    void SetSdkKey(std::string key);
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    const std::string& CountryCode() const { return settings_.countryCode; }

    void LoadInterstitial(const std::string& unitId) { Load(AdKind::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const { return Ready(AdKind::Interstitial, unitId); }
    void ShowInterstitial(const std::string& unitId, const std::string& placement);
    void LoadRewardedAd(const std::string& unitId) { Load(AdKind::Rewarded, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const { return Ready(AdKind::Rewarded, unitId); }
    void ShowRewardedAd(const std::string& unitId);

    void CreateBanner(const std::string& unitId, int position);
    void SetBannerBackgroundColor(const std::string& unitId, Color color);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);

    void ShowMediationDebugger();
    void ShowCreativeDebugger();

    AdCallbacks interstitialCallbacks;
    AdCallbacks rewardedCallbacks;
    AdCallbacks bannerCallbacks;
    Signal<const AdInfo&> rewardGranted;

    // What the viewer does on the placeholders (their buttons call these).
    void PressClose();
    void PressAd();
    void PressBanner();
    void CloseDebugger();

    // State, for the placeholders and the debugging screens.
    const AdUnitState& Unit(AdKind kind) const { return units_[static_cast<int>(kind)]; }
    bool ShowingFullScreen() const { return showing_; }
    AdKind ShownKind() const { return shownKind_; }
    const std::string& ShownPlacement() const { return shownPlacement_; }
    bool CloseOffered() const;
    // Whole seconds left until the close control (interstitial) or the reward (rewarded).
    int SecondsLeft() const;
    bool RewardEarned() const { return rewardEarned_; }
    bool BannerVisible() const { return bannerVisible_ && bannerLoaded_; }
    Color BannerColor() const { return bannerColor_; }
    enum class Debugger { None, Mediation, Creative };
    Debugger OpenDebugger() const { return debugger_; }
    bool AnythingVisible() const { return showing_ || BannerVisible() || debugger_ != Debugger::None; }
    bool KeyValid() const { return keyValid_; }
    // The full-screen ad's close control while it is offered, else null.
    SceneObject* CloseControl() const;
    const std::string& LastCreative() const { return lastCreative_; }

protected:
    void Awake() override;
    void Update() override;

private:
    AdUnitState& UnitOf(AdKind kind) { return units_[static_cast<int>(kind)]; }
    AdCallbacks& CallbacksOf(AdKind kind);
    AdInfo InfoOf(AdKind kind, const std::string& placement) const;
    void Load(AdKind kind, const std::string& unitId);
    bool Ready(AdKind kind, const std::string& unitId) const;
    void Show(AdKind kind, const std::string& unitId, const std::string& placement);
    void FinishLoad(AdKind kind);
    void PayImpression(AdKind kind, const std::string& placement);

    AdSdkSettings settings_;
    std::unique_ptr<AdPlaceholderView> view_;
    AdUnitState units_[3];
    std::string sdkKey_;
    bool keyValid_ = false;
    bool initializeRequested_ = false;
    bool initialized_ = false;
    bool showing_ = false;
    AdKind shownKind_ = AdKind::Interstitial;
    std::string shownPlacement_;
    float shownSeconds_ = 0.0f;
    bool rewardEarned_ = false;
    bool bannerCreated_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    float bannerImpressionLeft_ = 0.0f;
    Color bannerColor_{0.75f, 0.75f, 0.75f, 0.75f};
    Debugger debugger_ = Debugger::None;
    std::string lastCreative_;
};

// The forms the SDK accepts: an 86-character key of letters, digits, "-" and "_", and unit ids
// of 16 lower-case hexadecimal digits.
bool IsSdkKeyForm(const std::string& key);
bool IsAdUnitIdForm(const std::string& unitId);

}  // namespace Engine::Services
