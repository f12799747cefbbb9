#pragma once
// The app framework's service: the settings record, start-up of the sound manager, A/B groups,
// analytics and attribution, level reports, vibration, and the places where the ad service, the
// resolution tuner and the testers' debug tools run. It has its own per-frame update.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "hypercasual/AbTest.h"
#include "hypercasual/Analytics.h"
#include "hypercasual/ResolutionSettings.h"
#include "hypercasual/SystemServiceSaveData.h"
#include "sound/IVibrator.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
template <class C> class FieldBuilder;
class Prefab;
class SceneObject;
namespace UI {
class Button;
class Canvas;
}
} // namespace Engine

namespace Morvek::HyperCasual {

class AdKeys;
class AdService;
class AnalyticsSdkWrapper;
class AttributionWrapper;
class CpiTestKit;
class DebugMenuBase;
class FpsView;
class HiddenCommand;
class NoConnectionWindow;
class ResolutionTuner;
class SoundManager;

class SystemService final : public Engine::Component, public IVibrator {
public:
    using SaveData = SystemServiceSaveData;
    static constexpr const char* SaveDataKey = "Morvek.HyperCasual.SystemService.SaveData";

    static void DescribeFields(Engine::FieldBuilder<SystemService>& f);

    SystemService();
    ~SystemService() override;

    // cpiTestKit may be null: the service then starts a kit of its own. onTestGroupAssign runs
    // after the groups are drawn (first start only).
    void ManualStart(CpiTestKit* cpiTestKit, std::span<const AbTestEntry> abTestEntries,
                     std::function<void()> onTestGroupAssign = {});

    // A/B groups: drawn into the record and saved.
    void InitializeAbTests(std::span<const AbTestEntry> entries);
    AbTestValueList GetAbTestValueList() const { return AbTestValueList(&saveData.testGroupValues); }

    void Save();
    // A fresh record with new groups, saved; every later Save is refused until the app restarts.
    void ResetSaveData();
    const SaveData& Record() const { return saveData; }

    // The game's own record as JSON text (SystemServiceUserData.h has the typed forms).
    bool SaveUserDataJson(std::string json);
    const std::string& UserDataJson() const { return saveData.userData; }
    bool HasUserData() const { return !saveData.userData.empty(); }

    // Level reports to analytics; the start also saves the settings record.
    void OnLevelStart(bool sendEvent = true);
    void OnLevelEnd(bool sendEvent = true);
    void OnPastLevelEnd(bool sendEvent = true);
    void OnLevelFail(bool sendEvent = true);
    void OnPastLevelFail(bool sendEvent = true);
    float LevelTime() const { return levelTime; }
    int LevelFrames() const { return levelFrames; }
    int LevelStartCount() const { return levelStartCount; }
    int LevelEndCount() const { return levelEndCount; }
    int LevelFailCount() const { return levelFailCount; }

    // Interstitial pacing: one is due when interval seconds of play have passed since the last
    // (additionalTime ahead: due by then). Readiness is known only when it is to be shown.
    bool WillShowInterstitial(float interval, float additionalTime) const;
    // The store review once after reviewRequestTimeInSeconds of play, else the interstitial
    // when due; the sound stops first.
    Engine::Routine CoTryShowInterstitial(float interval, std::string placement);
    void ResetInterstitialTimer() { interstitialTimer = 0.0f; }
    float InterstitialTimer() const { return interstitialTimer; }
    bool LastInterstitialShown() const { return lastInterstitialShown; }
    void RequestInAppReviewForDebug();

    // Ads, through the ad service.
    Engine::Routine CoShowRewarded();
    void LoadRewarded();
    bool RewardedReady() const;
    bool InterstitialReady() const;
    bool LastRewardedReceived() const;
    bool AdPlaying() const;
    AdService* GetAdService() const;
    void HideBanner();
    void ShowMediationDebugger();
    void ShowCreativeDebugger();

    SoundManager* GetSoundManager() const;
    Analytics* GetAnalytics() const { return analytics.get(); }
    AttributionWrapper* GetAttributionWrapper() const { return attributionWrapper.get(); }
    int BuildVersion() const { return buildVersion; }
    float ScreenDpi() const { return saveData.urpDpi; }
    int MsaaSamples() const { return saveData.msaa; }
    bool ShadowCascaded() const { return saveData.shadowCascadeEnabled; }
    bool HasHighPerformance() const;

    // Resolution tuning (ResolutionTuner.h): the quality in force follows the measured frame rate.
    ResolutionTuner& Resolution() { return *resolutionTuner; }
    void SetShadowDistanceOverride(float value);
    void ClearShadowDistanceOverride();

    // Testers' tools on the service canvas, each made on first use (SystemServiceDebugTools.cpp).
    void ShowDebugMenu();
    void SetEnableFpsView(bool enabled);
    bool FpsViewEnabled() const;
    void SetEnableLevelMoveDebug(bool enabled);
    bool LevelMoveDebugEnabled() const;
    void InitNoConnectionWindow(int torrelanceSeconds);
    NoConnectionWindow* GetNoConnectionWindow() const;
    DebugMenuBase* GetDebugMenu() const;
    FpsView* GetFpsView() const;
    // Run by the debug level buttons when set.
    std::function<void()> OnPrevLevelButton;
    std::function<void()> OnNextLevelButton;
    IVibrator& Vibrator() { return *this; }

    // IVibrator, through the device vibrator; the setting is kept in the record.
    bool HasVibrator() const override;
    bool VibrationEnabled() const override { return saveData.vibrationEnabled; }
    void SetEnableVibration(bool enable) override;
    void VibrateWeak() override;
    void VibrateStrong() override;

    // The engine log's messages; exceptions are reported as "mv_exception" with their trace.
    void OnLogReceived(const std::string& logString, const std::string& stackTrace, int type);
    // Microseconds since 1970 (whole seconds) of the oldest of the app's folders.
    static int64_t GetInstallTimestamp();
    static int64_t GetDirectoryCreateTimestamp(const std::string& path);

    // Editor settings.
    int reviewRequestTimeInSeconds = 1200;
    ResolutionSettings resolutionSettings;
    Engine::Handle<Engine::UI::Canvas> canvas;
    Engine::Handle<Engine::SceneObject> levelButtonsRoot;
    Engine::Handle<AdService> adService;
    Engine::Handle<HiddenCommand> hiddenCommand;
    Engine::Handle<Engine::SceneObject> canvasTransform;
    std::shared_ptr<Engine::Prefab> debugMenuTemplate;
    Engine::Handle<Engine::UI::Button> prevLevelButton;
    Engine::Handle<Engine::UI::Button> nextLevelButton;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine CoStart();
    void LoadSaveData();
    void QueueFirstOpen();
    void OnException(const std::string& logString, const std::string& stackTrace);
    void OnLowMemory();
    void UpdateCanvasVisibility();
    // Start-up of the debug tools: the hidden code's action and the level buttons.
    void StartDebugTools();
    bool DebugToolsVisible() const;
    void ReportAttributionOnce();
    // "LevelEnd: t=..." or "LevelFail: t=..." and the three parameters of an end or a fail.
    std::vector<Analytics::Param> LevelResult(const char* logWord) const;

    SaveData saveData;
    std::unique_ptr<AdKeys> adKeys;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<AnalyticsSdkWrapper> analyticsSdk;
    std::unique_ptr<AttributionWrapper> attributionWrapper;
    std::unique_ptr<CpiTestKit> ownCpiTestKit;
    std::unique_ptr<SoundManager> ownSoundManager;
    std::vector<AbTestEntry> lastSetAbTestEntries;
    bool abTestEntriesSet = false;
    bool onceSaveDataReseted = false;
    bool attributionSent = false;
    int buildVersion = 0;
    float levelTime = 0.0f;
    int levelFrames = 0;
    std::unique_ptr<ResolutionTuner> resolutionTuner;
    Engine::Handle<DebugMenuBase> debugMenu;
    Engine::Handle<FpsView> fpsView;
    Engine::Handle<NoConnectionWindow> noConnectionWindow;
    float interstitialTimer = 0.0f;
    bool lastInterstitialShown = false;
    int levelStartCount = 0;
    int levelEndCount = 0;
    int levelFailCount = 0;
    int logToken = 0;
    int lowMemoryToken = 0;
    std::thread::id mainThread;
};

} // namespace Morvek::HyperCasual
