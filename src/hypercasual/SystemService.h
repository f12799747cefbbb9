#pragma once
// The app service as the game sees it on a desktop without ad or analytics SDKs: A/B values,
// level reports, the interstitial timer and pacing, vibration and the sound manager's upkeep.
// No ad network exists here, so an interstitial is due only when one was made ready
// (SetInterstitialReady, for tools and tests).

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "sound/IVibrator.h"
#include "hypercasual/AbTest.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {
template <class C>
class FieldBuilder;
}

namespace Morvek::HyperCasual {

class AdKeys;
class AdService;
class SoundManager;

class SystemService final : public Engine::Component, public Morvek::HyperCasual::IVibrator {
public:
    static void DescribeFields(Engine::FieldBuilder<SystemService>& f);

    SystemService();
    ~SystemService() override;

    // Assigns every defined test its first value and starts the sound manager unless one runs.
    void ManualStart(std::span<const AbTestEntry> abTestEntries);
    const AbTestValueList& GetAbTestValueList() const { return abTestValues; }
    // A group chosen before start (a test kit, tools, tests) wins over a test's first value.
    void OverrideAbTestValue(int index, std::string prefix, std::string value);

    void OnLevelStart(bool report);  // also writes the preference store to disk
    void OnLevelEnd(bool report);
    void OnLevelFail(bool report);
    int LevelStartCount() const { return levelStartCount; }
    int LevelEndCount() const { return levelEndCount; }
    int LevelFailCount() const { return levelFailCount; }
    float LevelTime() const { return levelTime; }

    // True when an interstitial is ready and interval <= the timer + additionalTime.
    bool WillShowInterstitial(float interval, float additionalTime) const;
    // Shows the interstitial if one is due (one frame on the desktop) and restarts the timer.
    Engine::Routine CoTryShowInterstitial(float interval, std::string placement);
    void ResetInterstitialTimer() { interstitialTimer = 0.0f; }
    float InterstitialTimer() const { return interstitialTimer; }
    void SetInterstitialReady(bool ready) { interstitialReady = ready; }
    int InterstitialShownCount() const { return interstitialShownCount; }

    // Ads, through the ad service.
    Engine::Routine CoShowRewarded();
    void LoadRewarded();
    bool RewardedReady() const;
    bool InterstitialReady() const;
    bool LastRewardedReceived() const;
    bool AdPlaying() const;
    AdService* GetAdService() const;

    SoundManager* GetSoundManager() const;

    // IVibrator: a desktop has no vibrator; requests are counted.
    bool HasVibrator() const override { return false; }
    bool VibrationEnabled() const override { return vibrationEnabled; }
    void SetEnableVibration(bool enable) override { vibrationEnabled = enable; }
    void VibrateWeak() override { ++vibrationRequestCount; }
    void VibrateStrong() override { ++vibrationRequestCount; }
    int VibrationRequestCount() const { return vibrationRequestCount; }

protected:
    void Update() override;

private:
    Engine::Handle<AdService> adService;
    std::unique_ptr<AdKeys> adKeys;
    AbTestValueList abTestValues;
    std::vector<int> overriddenIndices;
    std::unique_ptr<SoundManager> ownSoundManager;
    float interstitialTimer = 0.0f;
    float levelTime = 0.0f;
    bool interstitialReady = false;
    bool vibrationEnabled = true;
    int levelStartCount = 0;
    int levelEndCount = 0;
    int levelFailCount = 0;
    int interstitialShownCount = 0;
    int vibrationRequestCount = 0;
};

}  // namespace Morvek::HyperCasual
