/*
 * Creates the attribution wrapper and the analytics queue, drives them each frame and counts play
 * time and levels in a small stored record. The state only moves forward, from NotStarted to Ready
 * to Released. EnsureStarted may be called from several entry points because it acts only in the
 * first state. Play time grows in memory and reaches the stored record at level start, level end
 * and loss of focus.
 */
#include "hypercasual/CpiTestKit.h"

#include "engine/core/Application.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/services/AttributionStandIn.h"
#include "hypercasual/Analytics.h"
#include "hypercasual/AttributionWrapper.h"

#include <algorithm>

namespace Morvek::HyperCasual {

SD_JSON_RECORD(CpiTestKitSaveData, totalPlayTime, levelIndex)

CpiTestKit::CpiTestKit() = default;
// Members are destroyed in reverse order of declaration, so analytics goes before the attribution
// wrapper it points to.
CpiTestKit::~CpiTestKit() = default;

void CpiTestKit::EnsureStarted()
{
    // Also returns after a release, so a late call does not build a second pair.
    if (state != State::NotStarted) return;
    bool haveRecord = false;
    const std::string text = Engine::PlayerPrefs::GetString(SaveDataKey);
    if (!text.empty()) {
        Engine::Log::Info(text);
        std::string error;
        haveRecord = Engine::FromJson(text, saveData, &error);
        if (!haveRecord) Engine::Log::Exception("CpiTestKit.SaveData: " + error);
    }
    // A record that cannot be parsed counts as a first open too: the counters restart from zero
    // and "mv_first_open" is queued.
    const bool firstOpen = !haveRecord;
    if (firstOpen) {
        saveData = SaveData{};
        // Stored at once, so the next launch finds a record even if this one ends early.
        Save();
    }
    state = State::Ready;
    attributionWrapper = std::make_unique<AttributionWrapper>(std::make_unique<Engine::Services::AttributionStandIn>(
        Engine::Services::AttributionStandIn::FileIn(Engine::Paths::DataDir())));
    analytics = std::make_unique<Analytics>(attributionWrapper.get());
    // No SDK wrapper is set yet, so these events only wait in the queue and do not reach the
    // attribution wrapper before ManualStart has loaded its keys.
    analytics->Initialize(firstOpen);
    attributionWrapper->ManualStart();
}

void CpiTestKit::Start()
{
    EnsureStarted();
    focusToken = Engine::Application::focusChanged().Subscribe([this](bool focused) { OnApplicationPause(!focused); });
}

void CpiTestKit::OnDestroy()
{
    // The callback captures this and must not outlive the component; a zero token means Start
    // never subscribed.
    if (focusToken) Engine::Application::focusChanged().Unsubscribe(focusToken);
}

void CpiTestKit::OnApplicationPause(bool paused)
{
    if (paused) Save();
}

void CpiTestKit::ReleaseInnerServices(std::unique_ptr<Analytics>& analyticsOut,
                                      std::unique_ptr<AttributionWrapper>& attributionWrapperOut)
{
    // Lets the service take over even if it starts before this component. The caller must keep the
    // wrapper alive as long as the queue, which holds a raw pointer to it.
    EnsureStarted();
    analyticsOut = std::move(analytics);
    attributionWrapperOut = std::move(attributionWrapper);
    state = State::Released;
}

void CpiTestKit::Update()
{
    if (state != State::Ready) return;
    // The cap keeps a long stall out of the play time: with a maximum of 0.1 s, a 3 s hang adds
    // 0.1 s.
    const float dt = std::min(Engine::Time::unscaledDeltaTime(), Engine::Time::maximumDeltaTime());
    saveData.totalPlayTime += dt;
    attributionWrapper->ManualUpdate(dt);
    analytics->TrySend();
}

void CpiTestKit::OnLevelStart()
{
    EnsureStarted();
    if (state != State::Ready) return;
    attributionWrapper->OnLevelStart();
    // The cast is needed because a plain int would convert equally well to int64_t and double,
    // making the Param constructor ambiguous.
    analytics->AddEvent(Analytics::EventType::LevelStart,
                        {Analytics::Param("level_index", static_cast<int64_t>(saveData.levelIndex)),
                         Analytics::Param("total_play_time", saveData.totalPlayTime)});
    Save();
}

void CpiTestKit::OnLevelEnd(bool justLooped)
{
    EnsureStarted();
    if (state != State::Ready) return;
    attributionWrapper->OnLevelEnd(justLooped);
    analytics->AddEvent(Analytics::EventType::LevelEnd,
                        {Analytics::Param("level_index", static_cast<int64_t>(saveData.levelIndex)),
                         Analytics::Param("total_play_time", saveData.totalPlayTime)});
    // Raised only after the event is queued, so the start and end of one level report the same
    // index: 0 and 0, then 1 and 1.
    ++saveData.levelIndex;
    Save();
}

void CpiTestKit::Save() { Engine::PlayerPrefs::SetString(SaveDataKey, Engine::ToJson(saveData)); }

} // namespace Morvek::HyperCasual
