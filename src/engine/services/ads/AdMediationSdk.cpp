/*
 * Simulates an ad SDK as a scene component. Each kind of ad has one unit: Load starts a countdown,
 * Update runs it down, and FinishLoad makes the unit Ready or Empty. Show moves a Ready
 * full-screen ad to Showing and PressClose returns it to Empty, while a loaded banner stays Ready
 * as it is shown. State is changed before the matching signal goes out, so handlers see the new
 * state and may call back in. The key must be set and initialisation requested before a load ends,
 * or that load fails.
 */
#include "engine/services/ads/AdMediationSdk.h"

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/ads/AdPlaceholderView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine::Services {

namespace {

// A banner shows a new creative this often, and each is an impression.
constexpr float kBannerRefreshSeconds = 30.0f;

const char* KindName(AdKind kind)
{
    switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
    }
    return "";
}

}  // namespace

bool IsSdkKeyForm(const std::string& key)
{
    // The parameter is unsigned char because isalnum is undefined for negative values, which a
    // plain char may hold.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

bool IsAdUnitIdForm(const std::string& unitId)
{
    return unitId.size() == 16 && std::all_of(unitId.begin(), unitId.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

AdMediationSdk::AdMediationSdk() : settings_(AdSdkSettings::FromEnvironment()) {}
AdMediationSdk::~AdMediationSdk() = default;

namespace {

// Set when one wakes; turns null when it is destroyed.
Handle<AdMediationSdk>& CurrentHandle()
{
    static Handle<AdMediationSdk> current;
    return current;
}

}  // namespace

AdMediationSdk& AdMediationSdk::Instance()
{
    if (AdMediationSdk* current = Current()) return *current;
    return *SceneObject::Create("AdMediationSdk")->AddComponent<AdMediationSdk>();
}

AdMediationSdk* AdMediationSdk::Current() { return CurrentHandle().get(); }

void AdMediationSdk::Awake()
{
    CurrentHandle() = this;
    // The view hangs its widgets on this component's object, so the component must already be
    // attached to one.
    view_ = std::make_unique<AdPlaceholderView>(*this);
    view_->Refresh();
}

void AdMediationSdk::SetSdkKey(std::string key)
{
    // Checked before the move below, which leaves the parameter's content unspecified. A malformed
    // key is stored all the same; keyValid_ is what makes the loads fail.
    keyValid_ = IsSdkKeyForm(key);
    if (!keyValid_) Log::Warning("ad SDK: the SDK key is not an 86-character key; every load will fail");
    sdkKey_ = std::move(key);
}

// Only records the request: initialized_ turns true in the next Update.
void AdMediationSdk::Initialize() { initializeRequested_ = true; }

AdCallbacks& AdMediationSdk::CallbacksOf(AdKind kind)
{
    switch (kind) {
    case AdKind::Interstitial: return interstitialCallbacks;
    case AdKind::Rewarded: return rewardedCallbacks;
    case AdKind::Banner: break;
    }
    return bannerCallbacks;
}

AdInfo AdMediationSdk::InfoOf(AdKind kind, const std::string& placement) const
{
    return {Unit(kind).id, kNetworkName, placement, 0.0};
}

void AdMediationSdk::Load(AdKind kind, const std::string& unitId)
{
    AdUnitState& unit = UnitOf(kind);
    // A load under way or an ad on screen is left alone, even if another unit id is asked for. A
    // Ready unit is kept when the id is the same, with no second loaded signal, and loaded afresh
    // when it differs.
    if (unit.phase == AdPhase::Loading || unit.phase == AdPhase::Showing) return;
    if (unit.phase == AdPhase::Ready && unit.id == unitId) return;
    unit.id = unitId;
    unit.phase = AdPhase::Loading;
    unit.loadLeft = settings_.loadSeconds;
    ++unit.loads;
}

void AdMediationSdk::FinishLoad(AdKind kind)
{
    AdUnitState& unit = UnitOf(kind);
    int error = 0;
    if (!initialized_ || !keyValid_) error = kAdErrorInvalidKey;
    else if (!IsAdUnitIdForm(unit.id)) error = kAdErrorInvalidUnit;
    else if (unit.loads <= settings_.failedLoads) error = kAdErrorNoFill;
    if (error != 0) {
        // Must come before the signal: a handler that retries at once would otherwise find the
        // unit Loading, and Load would ignore it.
        unit.phase = AdPhase::Empty;
        ++unit.failures;
        CallbacksOf(kind).loadFailed.Emit(unit.id, error);
        return;
    }
    unit.phase = AdPhase::Ready;
    if (kind == AdKind::Banner) {
        bannerLoaded_ = true;
        // Makes the first impression due as soon as Update finds the banner visible.
        bannerImpressionLeft_ = 0.0f;
    }
    CallbacksOf(kind).loaded.Emit(InfoOf(kind, ""));
}

bool AdMediationSdk::Ready(AdKind kind, const std::string& unitId) const
{
    return Unit(kind).phase == AdPhase::Ready && Unit(kind).id == unitId;
}

void AdMediationSdk::PayImpression(AdKind kind, const std::string& placement)
{
    const double revenue = kind == AdKind::Interstitial ? settings_.interstitialRevenue
                           : kind == AdKind::Rewarded   ? settings_.rewardedRevenue
                                                        : settings_.bannerRevenue;
    AdUnitState& unit = UnitOf(kind);
    ++unit.impressions;
    unit.revenue += revenue;
    // The impression just counted numbers the creative, as in "banner creative #3 from
    // Placeholder", followed by the unit id.
    lastCreative_ = std::string(KindName(kind)) + " creative #" + std::to_string(unit.impressions) + " from " +
                    kNetworkName + " (" + unit.id + ")";
    // InfoOf fills in a revenue of zero, so the amount of this one impression is set here; the
    // running total stays in the unit.
    AdInfo info = InfoOf(kind, placement);
    info.revenue = revenue;
    CallbacksOf(kind).revenuePaid.Emit(info);
}

void AdMediationSdk::Show(AdKind kind, const std::string& unitId, const std::string& placement)
{
    // One full-screen ad at a time, whichever its kind. A refusal changes no phase, so a Ready ad
    // can still be shown later.
    if (showing_ || settings_.failDisplay || !Ready(kind, unitId)) {
        CallbacksOf(kind).displayFailed.Emit(InfoOf(kind, placement));
        return;
    }
    // Everything about the shown ad is set before PayImpression, because its revenuePaid handlers
    // may read it.
    UnitOf(kind).phase = AdPhase::Showing;
    showing_ = true;
    shownKind_ = kind;
    shownPlacement_ = placement;
    shownSeconds_ = 0.0f;
    rewardEarned_ = false;
    PayImpression(kind, placement);
    view_->Refresh();
}

void AdMediationSdk::ShowInterstitial(const std::string& unitId, const std::string& placement)
{
    Show(AdKind::Interstitial, unitId, placement);
}

void AdMediationSdk::ShowRewardedAd(const std::string& unitId) { Show(AdKind::Rewarded, unitId, ""); }

void AdMediationSdk::CreateBanner(const std::string& unitId, int position)
{
    if (position != kBannerBottomCenter) Log::Warning("ad SDK: banners are placed at the bottom centre only");
    // ShowBanner needs this flag. After creation, showing and loading may finish in either order:
    // the strip appears once both have happened.
    bannerCreated_ = true;
    Load(AdKind::Banner, unitId);
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& unitId, Color color)
{
    if (unitId == Unit(AdKind::Banner).id) bannerColor_ = color;
}

void AdMediationSdk::ShowBanner(const std::string& unitId)
{
    if (unitId == Unit(AdKind::Banner).id) bannerVisible_ = bannerCreated_;
}

void AdMediationSdk::HideBanner(const std::string& unitId)
{
    if (unitId == Unit(AdKind::Banner).id) bannerVisible_ = false;
}

void AdMediationSdk::ShowMediationDebugger() { debugger_ = Debugger::Mediation; }
void AdMediationSdk::ShowCreativeDebugger() { debugger_ = Debugger::Creative; }
void AdMediationSdk::CloseDebugger() { debugger_ = Debugger::None; }

bool AdMediationSdk::CloseOffered() const
{
    if (!showing_) return false;
    return shownKind_ == AdKind::Rewarded || shownSeconds_ >= settings_.closeAfterSeconds;
}

SceneObject* AdMediationSdk::CloseControl() const { return view_->CloseControl(); }

int AdMediationSdk::SecondsLeft() const
{
    const float until = shownKind_ == AdKind::Rewarded ? settings_.rewardSeconds : settings_.closeAfterSeconds;
    // Rounds up, so 0 appears only when the wait is over: with 5 seconds to wait and 3.2 shown,
    // the remaining 1.8 reads as 2. The max holds it at 0 afterwards.
    return std::max(0, static_cast<int>(std::ceil(until - shownSeconds_)));
}

void AdMediationSdk::PressClose()
{
    if (!CloseOffered()) return;
    const AdKind kind = shownKind_;
    // Cleared before the hidden signal, so a handler can load the next ad of this kind at once;
    // Load ignores a unit that is Showing. The unit id and placement stay in place for the
    // signal's AdInfo.
    showing_ = false;
    UnitOf(kind).phase = AdPhase::Empty;
    view_->Refresh();
    // With loseHiddenCallback set, the ad closes but the app is not told.
    if (!settings_.loseHiddenCallback) CallbacksOf(kind).hidden.Emit(InfoOf(kind, shownPlacement_));
}

void AdMediationSdk::PressAd()
{
    if (!showing_) return;
    ++UnitOf(shownKind_).clicks;
    CallbacksOf(shownKind_).clicked.Emit(InfoOf(shownKind_, shownPlacement_));
}

void AdMediationSdk::PressBanner()
{
    if (!BannerVisible()) return;
    ++UnitOf(AdKind::Banner).clicks;
    bannerCallbacks.clicked.Emit(InfoOf(AdKind::Banner, ""));
}

void AdMediationSdk::Update()
{
    // Unscaled, so loads and countdowns go on while game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    if (initializeRequested_ && !initialized_) {
        // Start-up takes a frame, as the real SDK's asynchronous start does at best.
        initialized_ = true;
        Log::Info(std::string("ad SDK: initialised, country ") + settings_.countryCode);
    }
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner}) {
        AdUnitState& unit = UnitOf(kind);
        if (unit.phase != AdPhase::Loading) continue;
        unit.loadLeft -= dt;
        if (unit.loadLeft <= 0.0f) FinishLoad(kind);
    }
    if (showing_) {
        shownSeconds_ += dt;
        if (shownKind_ == AdKind::Rewarded && !rewardEarned_ && shownSeconds_ >= settings_.rewardSeconds) {
            // Raised before the signal, so the reward is granted once per shown ad. Closing early
            // clears showing_, and this point is not reached.
            rewardEarned_ = true;
            rewardGranted.Emit(InfoOf(AdKind::Rewarded, shownPlacement_));
        }
    }
    if (BannerVisible()) {
        // Runs only while the banner is visible: hidden 10 seconds after an impression, it needs
        // 20 more visible seconds for the next.
        bannerImpressionLeft_ -= dt;
        if (bannerImpressionLeft_ <= 0.0f) {
            bannerImpressionLeft_ = kBannerRefreshSeconds;
            PayImpression(AdKind::Banner, "");
        }
    }
    view_->Refresh();
}

}  // namespace Engine::Services
