#include "hypercasual/SystemService.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTable.h"
#include "hypercasual/AdKeys.h"
#include "hypercasual/AdService.h"
#include "sound/SoundManager.h"

#include <algorithm>

namespace Morvek::HyperCasual {

void SystemService::DescribeFields(Engine::FieldBuilder<SystemService>& f)
{
    f.Field("adService", &SystemService::adService);
}

SystemService::SystemService() = default;
SystemService::~SystemService() = default;

void SystemService::ManualStart(std::span<const AbTestEntry> abTestEntries)
{
    for (const AbTestEntry& entry : abTestEntries) {
        if (!entry.IsDefined()) continue;
        const bool overridden = std::find(overriddenIndices.begin(), overriddenIndices.end(), entry.index) !=
                                overriddenIndices.end();
        if (!overridden) abTestValues.Assign(entry.index, entry.prefix, entry.values.front());
    }
    if (!SoundManager::Instance()) {
        // The duel holds three loops (two sword hums and the sparks after a cut): four channels
        // would leave one for every strike, and each blow would cut off the kill before it.
        ownSoundManager = std::make_unique<SoundManager>(SoundManager::Settings{.seChannelCount = 8});
        ownSoundManager->ManualStart();
    }
    if (adService) {
        adKeys = AdKeys::Instantiate();
        StartRoutine(adService->CoStart(*adKeys));
    }
}

void SystemService::OverrideAbTestValue(int index, std::string prefix, std::string value)
{
    overriddenIndices.push_back(index);
    abTestValues.Assign(index, std::move(prefix), std::move(value));
}

void SystemService::OnLevelStart(bool report)
{
    levelTime = 0.0f;
    if (report) ++levelStartCount;
    // Every level start puts the progress on disk: a crash or a killed app loses one level at most.
    Engine::PlayerPrefs::Save();
}

void SystemService::OnLevelEnd(bool report)
{
    if (report) ++levelEndCount;
}

void SystemService::OnLevelFail(bool report)
{
    if (report) ++levelFailCount;
}

bool SystemService::WillShowInterstitial(float interval, float additionalTime) const
{
    return interstitialReady && interval <= interstitialTimer + additionalTime;
}

Engine::Routine SystemService::CoTryShowInterstitial(float interval, std::string placement)
{
    if (!WillShowInterstitial(interval, 0.0f)) co_return;
    Engine::Log::Info("ShowInterstitial: " + placement);
    ++interstitialShownCount;
    co_await Engine::NextFrame{};
    interstitialTimer = 0.0f;
}

Engine::Routine SystemService::CoShowRewarded()
{
    if (adService) co_await adService->CoShowRewarded();
}

void SystemService::LoadRewarded()
{
    if (adService) adService->LoadRewarded();
}

bool SystemService::RewardedReady() const { return adService && adService->RewardedReady(); }
bool SystemService::InterstitialReady() const { return adService && adService->InterstitialReady(); }
bool SystemService::LastRewardedReceived() const { return adService && adService->LastRewardedReceived; }
bool SystemService::AdPlaying() const { return adService && adService->Playing; }
AdService* SystemService::GetAdService() const { return adService.get(); }

SoundManager* SystemService::GetSoundManager() const { return SoundManager::Instance(); }

void SystemService::Update()
{
    const float dt = Engine::Time::unscaledDeltaTime();
    interstitialTimer += dt;
    levelTime += dt;
    if (ownSoundManager) ownSoundManager->ManualUpdate(dt);
    if (adService) adService->ManualUpdate();
}

}  // namespace Morvek::HyperCasual

