#pragma once
// Keeps the interstitial and rewarded ads loaded, retries failed loads with growing delays,
// shows an ad on request and waits until it is closed, and offers an emergency button when an
// ad does not close.
//
// Each ad kind's state is one float, its load timer:
//   > 1e10            loaded and ready to show (the largest finite float)
//   (0, 1e10]         waiting: counts down in unscaled seconds; the load starts at 0 or less
//   (-1e10, 0]        loading: polled every checkLoadStateInterval seconds
//   <= -1e10          idle: not wanted until requested (the most negative finite float)
// 0.001 means "load at the next update".

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <limits>
#include <string>

namespace Engine {
template <class C>
class FieldBuilder;
namespace UI {
class Button;
}
namespace Services {
class AdMediationSdk;
struct AdInfo;
}  // namespace Services
}  // namespace Engine

namespace Morvek::HyperCasual {

class AdKeys;
class Analytics;
class SystemService;

class AdService final : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldBuilder<AdService>& f);

    static constexpr float kReady = std::numeric_limits<float>::max();
    static constexpr float kIdle = std::numeric_limits<float>::lowest();
    static constexpr float kLoadNow = 0.001f;
    static constexpr float kThreshold = 1e10f;

    float emergencyNextButtonWaitTime = 5.0f;
    float checkLoadStateInterval = 1.0f;
    Engine::Handle<Engine::UI::Button> emergencyNextButton;

    bool Playing = false;
    bool LastAdShown = false;
    bool LastRewardedReceived = false;
    bool IsInChina = false;

    // Brings the SDK up with the keys; the three outlive the service.
    Engine::Routine CoStart(SystemService& systemService, Analytics& analytics, const AdKeys& keys);
    void ManualUpdate();
    Engine::Routine CoShowInterstitial(std::string placement);
    Engine::Routine CoShowRewarded();
    void LoadRewarded();
    void HideBanner() { bannerDisableRequested = true; }
    void ShowMediationDebugger();
    void ShowCreativeDebugger();

    bool AnyVisible() const;
    bool RewardedReady() const { return rewardedLoadTimer > kThreshold; }
    bool InterstitialReady() const { return interstitialLoadTimer > kThreshold; }
    bool Ready() const { return ready; }
    float InterstitialLoadTimer() const { return interstitialLoadTimer; }
    float RewardedLoadTimer() const { return rewardedLoadTimer; }

private:
    enum class Kind { Interstitial, Rewarded };

    void WireCallbacks();
    void StartLoad(Kind kind);
    void OnLoadFailed(Kind kind);
    void Poll(Kind kind);
    void OnRewardedClosed();
    void OnClicked(const char* placement, bool& clickedAlready);
    void OnRevenuePaid(const char* placement, const Engine::Services::AdInfo& info);
    void OnClickEmergencyNextButton();
    Engine::Routine CoWaitAd();

    SystemService* systemService = nullptr;
    Analytics* analytics = nullptr;
    const AdKeys* adKeys = nullptr;
    Engine::Handle<Engine::Services::AdMediationSdk> sdk;
    std::string interstitialId;
    std::string rewardedId;
    std::string bannerId;
    bool ready = false;
    int interstitialLoadFailCount = 0;
    int rewardedLoadFailCount = 0;
    float interstitialLoadTimer = 0.0f;
    float rewardedLoadTimer = 0.0f;
    float loadStateCheckTimer = 0.0f;
    bool bannerDisableRequested = false;
    bool currentBannerClicked = false;
    bool currentFullScreenAdClicked = false;
};

}  // namespace Morvek::HyperCasual
