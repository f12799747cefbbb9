/*
 * Runs the ad SDK for banners, interstitials and rewarded ads. CoStart must finish before anything
 * loads: it waits for the SDK, subscribes the callbacks and sets ready, which lets ManualUpdate
 * drive the load timers every frame. A timer that runs out starts a load, polling marks it ready,
 * and a failure sets a longer wait. The show coroutines set Playing and wait in CoWaitAd until an
 * SDK callback or the emergency button clears it; callers then read LastAdShown and
 * LastRewardedReceived for the outcome.
 */
#include "hypercasual/AdService.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "engine/ui/widgets/Button.h"
#include "hypercasual/AdKeys.h"
#include "hypercasual/Analytics.h"
#include "hypercasual/AttributionWrapper.h"
#include "hypercasual/SystemService.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Morvek::HyperCasual {

using Engine::Services::AdInfo;

namespace {

// These two cover the middle ranges of a load timer: kLoadNow is waiting and 0 is loading, while
// kReady and kIdle fall in neither.
bool Waiting(float timer) { return timer > 0.0f && timer < AdService::kThreshold; }
bool Loading(float timer) { return timer <= 0.0f && timer > -AdService::kThreshold; }

bool CountryIsChina(std::string code)
{
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    // Three searches are needed because neither "CHN" nor "CHINA" contains "CN", and "CHINA" does
    // not contain "CHN".
    return code.find("CN") != std::string::npos || code.find("CHN") != std::string::npos ||
           code.find("CHINA") != std::string::npos;
}

}  // namespace

void AdService::DescribeFields(Engine::FieldBuilder<AdService>& f)
{
    f.Field("emergencyNextButtonWaitTime", &AdService::emergencyNextButtonWaitTime)
        .Field("checkLoadStateInterval", &AdService::checkLoadStateInterval)
        .Field("emergencyNextButton", &AdService::emergencyNextButton);
}

Engine::Routine AdService::CoStart(SystemService& service, Analytics& analyticsQueue, const AdKeys& keys)
{
    systemService = &service;
    analytics = &analyticsQueue;
    adKeys = &keys;
    loadStateCheckTimer = checkLoadStateInterval;
    // Rewarded ads stay unloaded until LoadRewarded asks for one; interstitials start loading as
    // soon as their callbacks are wired.
    rewardedLoadTimer = kIdle;
    // Done before the key check so that the button is hidden even when the SDK is never started.
    if (emergencyNextButton) {
        emergencyNextButton->onClick.Subscribe([this] { OnClickEmergencyNextButton(); });
        emergencyNextButton->gameObject().SetActive(false);
    }

    const std::string sdkKey = keys.MediationSdkKey();
    if (sdkKey.empty()) {
        Engine::Log::Info("AdService: MediationSdkKey is empty; the ad SDK initialisation is skipped");
        co_return;
    }
    sdk = &Engine::Services::AdMediationSdk::Instance();
    sdk->SetSdkKey(sdkKey);
    sdk->Initialize();
    while (sdk && !sdk->IsInitialized()) co_await Engine::NextFrame{};
    // The wait also ends when the handle becomes empty, and nothing below may use it then.
    if (!sdk) co_return;

    interstitialId = keys.InterstitialAdUnitId();
    rewardedId = keys.RewardedAdUnitId();
    bannerId = keys.BannerAdUnitId();
    WireCallbacks();
    IsInChina = CountryIsChina(sdk->CountryCode());
    if (AttributionWrapper* attribution = systemService->GetAttributionWrapper()) attribution->CheckNewAttStatus();
    // Set last, because ManualUpdate uses the ids and callbacks prepared above.
    ready = true;
}

void AdService::WireCallbacks()
{
    if (!bannerId.empty()) {
        auto& banner = sdk->bannerCallbacks;
        // The first banner load shows it; later loads are refreshes of a banner already up.
        auto firstLoad = std::make_shared<int>(0);
        *firstLoad = banner.loaded.Subscribe([this, firstLoad](const AdInfo&) {
            sdk->ShowBanner(bannerId);
            // Subscribe returns the id only after the lambda has been made, so the id reaches the
            // lambda through the shared int.
            sdk->bannerCallbacks.loaded.Unsubscribe(*firstLoad);
        });
        banner.clicked.Subscribe([this](const AdInfo&) { OnClicked("banner", currentBannerClicked); });
        banner.revenuePaid.Subscribe([this](const AdInfo& info) { OnRevenuePaid("banner", info); });
        sdk->CreateBanner(bannerId, Engine::Services::AdMediationSdk::kBannerBottomCenter);
        sdk->SetBannerBackgroundColor(bannerId, {0.75f, 0.75f, 0.75f, 0.75f});
    }
    if (!interstitialId.empty()) {
        auto& ads = sdk->interstitialCallbacks;
        ads.loadFailed.Subscribe([this](const std::string&, int) { OnLoadFailed(Kind::Interstitial); });
        ads.hidden.Subscribe([this](const AdInfo&) {
            // Clearing Playing is what releases the coroutine waiting in CoWaitAd.
            Playing = false;
            LastAdShown = true;
            // This also takes the timer out of the ready range, so InterstitialReady is false
            // until the next ad has been polled as loaded.
            interstitialLoadTimer = kLoadNow;
        });
        ads.displayFailed.Subscribe([this](const AdInfo&) {
            analytics->AddErrorEvent("AddService.InterstitialDisplayFailed");
            // LastAdShown stays false here, which tells a failed display from a closed ad.
            Playing = false;
            interstitialLoadTimer = kLoadNow;
        });
        ads.clicked.Subscribe([this](const AdInfo&) { OnClicked("interstitial", currentFullScreenAdClicked); });
        ads.revenuePaid.Subscribe([this](const AdInfo& info) { OnRevenuePaid("interstitial", info); });
        interstitialLoadTimer = kLoadNow;
    }
    if (!rewardedId.empty()) {
        auto& ads = sdk->rewardedCallbacks;
        ads.loadFailed.Subscribe([this](const std::string&, int) { OnLoadFailed(Kind::Rewarded); });
        ads.hidden.Subscribe([this](const AdInfo&) {
            LastAdShown = true;
            OnRewardedClosed();
        });
        ads.displayFailed.Subscribe([this](const AdInfo&) {
            analytics->AddErrorEvent("AddService.RewardedDisplayFailed");
            OnRewardedClosed();
        });
        ads.clicked.Subscribe([this](const AdInfo&) { OnClicked("rewarded", currentFullScreenAdClicked); });
        ads.revenuePaid.Subscribe([this](const AdInfo& info) { OnRevenuePaid("rewarded", info); });
        // OnRewardedClosed reads this flag, so a grant has to arrive before the close for the
        // timer to go idle.
        sdk->rewardGranted.Subscribe([this](const AdInfo&) { LastRewardedReceived = true; });
    }
}

void AdService::OnRewardedClosed()
{
    Playing = false;
    // A reward granted ends the offer; one closed early is loaded again at once.
    rewardedLoadTimer = LastRewardedReceived ? kIdle : kLoadNow;
}

void AdService::OnClicked(const char* placement, bool& clickedAlready)
{
    // One click a full-screen ad or banner impression: repeated taps are not more interest.
    if (clickedAlready) return;
    // The flag belongs to the caller: the banner's is cleared when revenue is paid, the
    // full-screen one when a show starts. Both full-screen kinds can share one because Playing
    // admits a single ad at a time.
    clickedAlready = true;
    analytics->AddEvent("mv_ad_click", {Analytics::Param("placement", std::string_view(placement))});
}

void AdService::OnRevenuePaid(const char* placement, const AdInfo& info)
{
    // Cleared before the revenue test, so an impression that paid nothing still allows a new click
    // event.
    if (std::string_view(placement) == "banner") currentBannerClicked = false;  // a new impression
    if (info.revenue > 0.0)
        analytics->AddRevenueEvent(placement, info.revenue, info.networkName, info.adUnitId, info.placement);
}

void AdService::ManualUpdate()
{
    if (!ready || !sdk) return;
    // Unscaled time keeps loads and retries running while the game's time scale is 0.
    const float dt = Engine::Time::unscaledDeltaTime();
    // One kind counts down at a time, the rewarded ad first.
    if (rewardedLoadTimer > kThreshold || rewardedLoadTimer <= -kThreshold) {
        // Reached only when the rewarded ad is ready or idle. While that one is waiting or
        // loading, the interstitial's countdown stands still.
        if (Waiting(interstitialLoadTimer)) {
            interstitialLoadTimer -= dt;
            if (interstitialLoadTimer <= 0.0f) StartLoad(Kind::Interstitial);
        }
    } else if (Waiting(rewardedLoadTimer)) {
        rewardedLoadTimer -= dt;
        if (rewardedLoadTimer <= 0.0f) StartLoad(Kind::Rewarded);
    }

    loadStateCheckTimer -= dt;
    if (loadStateCheckTimer <= 0.0f) {
        // No loaded callback is subscribed for the full-screen kinds, so this poll is what makes
        // them ready, up to one interval after the load completes.
        if (Loading(rewardedLoadTimer)) Poll(Kind::Rewarded);
        if (Loading(interstitialLoadTimer)) Poll(Kind::Interstitial);
        loadStateCheckTimer = checkLoadStateInterval;
    }

    // A request made before the SDK is up stays pending, because the early return above leaves the
    // flag alone.
    if (bannerDisableRequested && !bannerId.empty()) {
        sdk->HideBanner(bannerId);
        bannerDisableRequested = false;
    }
}

void AdService::StartLoad(Kind kind)
{
    if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) {
        // Offline: a failure without growth, so the retry comes in 2 s.
        (kind == Kind::Rewarded ? rewardedLoadFailCount : interstitialLoadFailCount) = 0;
        OnLoadFailed(kind);
        return;
    }
    if (kind == Kind::Rewarded) {
        sdk->LoadRewardedAd(rewardedId);
        // 0 lies in the loading range: the countdown stops, so the load is not started twice, and
        // polling takes over.
        rewardedLoadTimer = 0.0f;
    } else {
        sdk->LoadInterstitial(interstitialId);
        interstitialLoadTimer = 0.0f;
    }
}

void AdService::OnLoadFailed(Kind kind)
{
    const bool rewarded = kind == Kind::Rewarded;
    int& count = rewarded ? rewardedLoadFailCount : interstitialLoadFailCount;
    float& timer = rewarded ? rewardedLoadTimer : interstitialLoadTimer;
    ++count;
    // The delay doubles with each failure in a row: 2 s, 4 s, 8 s, up to 64 s from the sixth on. A
    // positive value also puts the timer back into the waiting range.
    timer = std::pow(2.0f, static_cast<float>(std::min(count, 6)));
    Engine::Log::Info(std::string(rewarded ? "Rewarded Load Failed: " : "Interstitial Load Failed: ") +
                      std::to_string(count) + " t=" + std::to_string(static_cast<int>(timer)));
}

void AdService::Poll(Kind kind)
{
    const bool rewarded = kind == Kind::Rewarded;
    const bool loaded = rewarded ? sdk->IsRewardedAdReady(rewardedId) : sdk->IsInterstitialReady(interstitialId);
    // Not loaded yet is no failure, so the timer stays in the loading range for the next poll.
    // Success clears the count, and a later failure starts again at 2 s.
    if (!loaded) return;
    (rewarded ? rewardedLoadFailCount : interstitialLoadFailCount) = 0;
    (rewarded ? rewardedLoadTimer : interstitialLoadTimer) = kReady;
}

void AdService::LoadRewarded()
{
    // An ad that is ready or loading is left alone. An idle timer is started, and a retry delay is
    // cut short, for instance from 64 s to the next update.
    if (rewardedLoadTimer > kThreshold || Loading(rewardedLoadTimer)) return;
    rewardedLoadTimer = kLoadNow;
}

// The placement is taken by value so that the coroutine owns it across its suspensions.
Engine::Routine AdService::CoShowInterstitial(std::string placement)
{
    // Info, not a warning: every interstitial is routine, and the bot report counts warnings as faults.
    Engine::Log::Info(std::string("AdService インステ ") + (Playing ? "True" : "False") + " " + interstitialId);
    // A request during another ad returns at once and leaves that ad's result flags untouched.
    if (Playing) co_return;
    Playing = false;
    LastAdShown = false;
    if (!interstitialId.empty()) {
        if (InterstitialReady() && sdk) {
            // Set before the show call, since the callbacks clear it; set afterwards, it could
            // undo a display failure reported during the call and leave the wait running.
            Playing = true;
            currentFullScreenAdClicked = false;
            Engine::Log::Info("インステ");
            Engine::Log::Info("ShowInterstitial: " + placement);
            sdk->ShowInterstitial(interstitialId, placement);
            co_await CoWaitAd();
            Engine::Log::Info("WAIT END");
        } else {
            // With no ad ready the coroutine ends without waiting, and LastAdShown stays false.
            analytics->AddEvent("mv_interstitial_not_ready", {});
        }
    }
    if (emergencyNextButton) emergencyNextButton->gameObject().SetActive(false);
}

Engine::Routine AdService::CoShowRewarded()
{
    if (Playing) co_return;
    // Reset so that a reward from the previous ad is not credited to this one; when nothing can be
    // shown it stays false.
    LastRewardedReceived = false;
    Playing = false;
    LastAdShown = false;
    if (!rewardedId.empty() && RewardedReady() && sdk) {
        Playing = true;
        currentFullScreenAdClicked = false;
        sdk->ShowRewardedAd(rewardedId);
        co_await CoWaitAd();
    }
    if (emergencyNextButton) emergencyNextButton->gameObject().SetActive(false);
}

Engine::Routine AdService::CoWaitAd()
{
    float waited = 0.0f;
    while (Playing) {
        co_await Engine::NextFrame{};
        waited += Engine::Time::unscaledDeltaTime();
        // With the default of 5 s, the button appears once the ad has been up that long, even if
        // it is playing normally.
        if (waited >= emergencyNextButtonWaitTime && emergencyNextButton)
            emergencyNextButton->gameObject().SetActive(true);
    }
    // Runs however the wait ended: ad closed, display failed or emergency button pressed.
    Engine::AudioDevice::Restart();
}

void AdService::OnClickEmergencyNextButton()
{
    // Ends the wait as an SDK close would and counts the ad as shown. LastRewardedReceived is
    // untouched, so a reward depends on the SDK having granted it.
    Playing = false;
    LastAdShown = true;
    if (emergencyNextButton) emergencyNextButton->gameObject().SetActive(false);
}

bool AdService::AnyVisible() const
{
    // Only the emergency button counts; an ad on screen does not make this true.
    return emergencyNextButton && emergencyNextButton->gameObject().activeSelf();
}

void AdService::ShowMediationDebugger()
{
    if (sdk) sdk->ShowMediationDebugger();
}

void AdService::ShowCreativeDebugger()
{
    if (sdk) sdk->ShowCreativeDebugger();
}

}  // namespace Morvek::HyperCasual
