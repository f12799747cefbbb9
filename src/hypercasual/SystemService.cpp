/*
 * Runs the app framework's service from start-up to shutdown. ManualStart loads the saved record,
 * applies the resolution, draws test groups if the record has none, subscribes to the log and
 * starts CoStart, which brings up ads and then the analytics SDK over later frames. From then on
 * Update adds each frame's time to shared counters that the level reports, the resolution tuner
 * and the interstitial pacing read. Settings live in one record, saveData, which Save writes to
 * the player preferences. ManualStart must come before the level reports, because it is what
 * obtains the analytics object they use.
 */
#include "hypercasual/SystemService.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AnalyticsStandIn.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "hypercasual/AdKeys.h"
#include "hypercasual/AdService.h"
#include "hypercasual/StoreReview.h"
#include "hypercasual/AnalyticsSdkWrapper.h"
#include "hypercasual/AttributionWrapper.h"
#include "hypercasual/CpiTestKit.h"
#include "hypercasual/DebugMenuBase.h"
#include "hypercasual/FpsView.h"
#include "hypercasual/HiddenCommand.h"
#include "hypercasual/NoConnectionWindow.h"
#include "hypercasual/ResolutionTuner.h"
#include "hypercasual/Vibrator.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Morvek::HyperCasual {

// Ties each editor setting to its member by name. A new setting needs an entry here as well as its
// declaration in the class.
void SystemService::DescribeFields(Engine::FieldBuilder<SystemService>& f)
{
    f.Field("reviewRequestTimeInSeconds", &SystemService::reviewRequestTimeInSeconds)
        .Field("resolutionSettings", &SystemService::resolutionSettings)
        .Field("canvas", &SystemService::canvas)
        .Field("levelButtonsRoot", &SystemService::levelButtonsRoot)
        .Field("adService", &SystemService::adService)
        .Field("hiddenCommand", &SystemService::hiddenCommand)
        .Field("canvasTransform", &SystemService::canvasTransform)
        .Field("debugMenuTemplate", &SystemService::debugMenuTemplate)
        .Field("prevLevelButton", &SystemService::prevLevelButton)
        .Field("nextLevelButton", &SystemService::nextLevelButton);
}

// Constructor and destructor are defined here because the class holds unique_ptr members to types
// the header only declares, and deleting those needs the full types included above.
SystemService::SystemService() = default;
SystemService::~SystemService() = default;

namespace {

// Gives the current UTC time as text, such as "2024-03-05 07:08:09". With a four-digit year that
// is 19 characters and a terminator, well within the 32-byte buffer.
std::string UtcNowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

} // namespace

void SystemService::ManualStart(CpiTestKit* cpiTestKit, std::span<const AbTestEntry> abTestEntries,
                                std::function<void()> onTestGroupAssign)
{
    // OnLogReceived compares against this thread id, so it is stored before the log subscription
    // below. The thread that calls ManualStart counts as the main one.
    mainThread = std::this_thread::get_id();
    // The span does not own its entries, so they are copied: ResetSaveData draws new groups from
    // them long after this call has returned.
    lastSetAbTestEntries.assign(abTestEntries.begin(), abTestEntries.end());
    abTestEntriesSet = true;

    if (!cpiTestKit) {
        ownCpiTestKit = std::make_unique<CpiTestKit>();
        cpiTestKit = ownCpiTestKit.get();
    }
    // This must come before LoadSaveData, since a first open adds its event through analytics.
    cpiTestKit->ReleaseInnerServices(analytics, attributionWrapper);

    // Rounds the display's rate to the nearest whole number: 60000/1001 is about 59.94, plus 0.5
    // is 60.44, cut to 60. A zero denominator passes -1 instead of dividing by it.
    const Engine::RefreshRate refresh = Engine::Application::refreshRate();
    Engine::Application::SetTargetFrameRate(
        refresh.denominator == 0
            ? -1
            : static_cast<int>(static_cast<double>(refresh.numerator) / refresh.denominator + 0.5));
    Engine::Log::Info(fmt::format("SystemService.ManualStart: refreshRate={}", Engine::Application::targetFrameRate()));

    // The tuner reads the display's pixels and DPI as it is made.
    resolutionTuner = std::make_unique<ResolutionTuner>(resolutionSettings, saveData, [this] { Save(); });
    if (HiddenCommand* command = hiddenCommand.get()) command->onMatch = [this] { ShowDebugMenu(); };

    // The record has to be loaded before the next steps, which read its resolution settings and
    // whether test groups were already assigned.
    LoadSaveData();

    // The tuner may settle on another DPI than the one asked for. If the record says 400 and 320
    // comes back, 320 is stored, so that ScreenDpi reports what is in force.
    const float dpiInForce = resolutionTuner->ApplyResolution(saveData.urpDpi, saveData.msaa, saveData.shadowCascadeEnabled);
    if (dpiInForce != saveData.urpDpi) {
        saveData.urpDpi = dpiInForce;
        Save();
    }

    // A record that already has its groups keeps them. Otherwise they are drawn and saved first,
    // so the callback already sees them through GetAbTestValueList.
    if (!saveData.testGroupAssigned) {
        InitializeAbTests(lastSetAbTestEntries);
        if (onTestGroupAssign) onTestGroupAssign();
    }

    logToken = Engine::Log::Subscribe([this](Engine::LogType type, const std::string& message) {
        // The log has no separate trace: an exception's first line is its message, the rest its trace.
        const size_t lineEnd = message.find('\n');
        OnLogReceived(message.substr(0, lineEnd), lineEnd == std::string::npos ? "" : message.substr(lineEnd + 1),
                      static_cast<int>(type));
    });
    lowMemoryToken = Engine::Application::lowMemory().Subscribe([this] { OnLowMemory(); });

    StartDebugTools();

    if (!SoundManager::Instance()) {
        // The duel holds three loops (two sword hums and the sparks after a cut): four channels
        // would leave one for every strike, and each blow would cut off the kill before it.
        ownSoundManager = std::make_unique<SoundManager>(SoundManager::Settings{.seChannelCount = 8});
        // Update drives only a sound manager owned here; one that already existed is left to its
        // owner.
        ownSoundManager->ManualStart();
    }

    // The rest of start-up may take several frames, so it runs as a routine and ManualStart
    // returns without waiting for it to finish.
    StartRoutine(CoStart());
}

// Replaces saveData with the stored record. Empty text and text that fails to parse both end in a
// fresh record with a first-open event; the parse failure is also logged.
void SystemService::LoadSaveData()
{
    const std::string text = Engine::PlayerPrefs::GetString(SaveDataKey);
    Engine::Log::Info("SaveData: " + text);
    bool loaded = false;
    if (!text.empty()) {
        SaveData record;
        std::string error;
        loaded = SaveDataFromJson(text, record, error);
        if (loaded) {
            // Repair comes before the record is taken over, because ManualStart passes its DPI and
            // sample count straight to the tuner.
            record.Verify(resolutionSettings.defaultUrpDpi);
            saveData = std::move(record);
        } else {
            Engine::Log::Exception("SystemService.SaveData: " + error);
        }
    }
    if (!loaded) QueueFirstOpen();
}

// Starts a fresh record and queues the first-open event. The record keeps the opening time as UTC
// text, while the event carries the install time as a number of microseconds.
void SystemService::QueueFirstOpen()
{
    saveData = SaveData(resolutionSettings.defaultUrpDpi, false);
    saveData.firstOpenTime = UtcNowText();
    analytics->AddEvent("mv_first_open", {Analytics::Param("install_time", GetInstallTimestamp())});
}

// Finishes start-up in a fixed order: ads, attribution, analytics SDK, then the user properties.
// The ad service goes first because its country flag decides which analytics wrapper is made.
Engine::Routine SystemService::CoStart()
{
    if (adService) {
        // The keys are kept in a member because the ad service's routine takes them by reference
        // and can be suspended across frames.
        adKeys = AdKeys::Instantiate();
        co_await adService->CoStart(*this, *analytics, *adKeys);
    } else {
        co_await Engine::NextFrame{};
    }

    if (attributionWrapper) attributionWrapper->OnMediationSdkInitialized();
    // A market without the analytics SDK gets a dummy wrapper (the ad service knows the country).
    const bool analyticsDummy = adService && adService->IsInChina;
    analyticsSdk = std::make_unique<AnalyticsSdkWrapper>(
        analyticsDummy, Engine::Services::AnalyticsStandIn::FileIn(Engine::Paths::DataDir()));
    // Analytics receives a plain pointer, so analyticsSdk keeps the wrapper alive as a member.
    analytics->SetAnalyticsSdk(analyticsSdk.get());
    std::vector<std::pair<std::string, std::string>> groups;
    // The property name is the test's index in the record: values {"speed_1", "color_0"} become
    // test_group_0 = "speed_1" and test_group_1 = "color_0". Reordering the tests therefore
    // changes what each property means.
    for (size_t i = 0; i < saveData.testGroupValues.size(); ++i)
        groups.emplace_back("test_group_" + std::to_string(i), saveData.testGroupValues[i]);
    analytics->SetUserProperty(std::move(groups));
    buildVersion = Engine::Application::buildNumber();
}

// Draws the groups into the record and saves at once, so that the next start finds
// testGroupAssigned set and keeps them.
void SystemService::InitializeAbTests(std::span<const AbTestEntry> entries)
{
    AssignAbTests(entries, saveData.testGroupValues);
    saveData.testGroupAssigned = true;
    Save();
}

void SystemService::Save()
{
    // After a reset, a late save from the running game would write over the fresh record. The flag
    // is not part of the record, so a restart clears it.
    if (onceSaveDataReseted) {
        Engine::Log::Error("SaveData has been reseted. REBOOT APPLICATION. Save() is ignored.");
        return;
    }
    Engine::PlayerPrefs::SetString(SaveDataKey, SaveDataToJson(saveData));
    Engine::PlayerPrefs::Save();
}

void SystemService::ResetSaveData()
{
    // Without the entries from ManualStart there is nothing to draw new groups from, so the old
    // record is left untouched.
    if (!abTestEntriesSet) {
        Engine::Log::Error("No AB TestEntries Set. ResetSaveData() is ignored.");
        return;
    }
    // The lock is lifted first so that the save inside InitializeAbTests goes through even on a
    // second reset, and is set again once the fresh record is written.
    onceSaveDataReseted = false;
    saveData = SaveData(resolutionSettings.defaultUrpDpi, false);
    InitializeAbTests(lastSetAbTestEntries);
    Engine::Log::Warning("SaveData has been reseted. REBOOT APPLICATION.");
    onceSaveDataReseted = true;
}

bool SystemService::SaveUserDataJson(std::string json)
{
    // The text is stored as given; its JSON is not parsed here.
    saveData.userData = std::move(json);
    Save();
    return true;
}

void SystemService::OnLevelStart(bool sendEvent)
{
    // The tuner has to see the totals of the stretch that just ended, so it is called before they
    // are zeroed.
    if (resolutionTuner) resolutionTuner->OnLevelStart(levelTime, levelFrames);
    levelTime = 0.0f;
    levelFrames = 0;
    ++levelStartCount;
    if (sendEvent)
        analytics->AddEvent(Analytics::EventType::LevelStart,
                            {Analytics::Param("total_play_time", saveData.totalPlayTime)});
    // Update raises totalPlayTime in memory only, so this save also writes out the play time
    // gathered since the last one.
    Save();
}

// Averages the frame time since the last OnLevelStart, with 0 when no frame was counted. For
// example, 60 s over 3000 frames gives 0.02, sent in seconds but logged as 20.00 ms. It resets
// nothing, so several reports can share one level's totals.
std::vector<Analytics::Param> SystemService::LevelResult(const char* logWord) const
{
    const double time = levelTime;
    const double frameTime = levelFrames > 0 ? time / levelFrames : 0.0;
    Engine::Log::Info(fmt::format("{}: t={:.3f} avgFrameTime={:.2f}", logWord, time, frameTime * 1000.0));
    return {Analytics::Param("level_time", time), Analytics::Param("avg_frame_time", frameTime),
            Analytics::Param("total_play_time", saveData.totalPlayTime)};
}

void SystemService::OnLevelEnd(bool sendEvent)
{
    // The count rises even when sendEvent is false; the flag holds back only the event.
    ++levelEndCount;
    std::vector<Analytics::Param> parameters = LevelResult("LevelEnd");
    if (sendEvent) analytics->AddEvent(Analytics::EventType::LevelEnd, std::move(parameters));
}

// Reports the same figures as OnLevelEnd under another event name and leaves levelEndCount alone.
void SystemService::OnPastLevelEnd(bool sendEvent)
{
    std::vector<Analytics::Param> parameters = LevelResult("LevelEnd");
    if (sendEvent) analytics->AddEvent("mv_past_level_end", std::move(parameters));
}

void SystemService::OnLevelFail(bool sendEvent)
{
    ++levelFailCount;
    std::vector<Analytics::Param> parameters = LevelResult("LevelFail");
    if (sendEvent) analytics->AddEvent("mv_level_fail", std::move(parameters));
}

// The counterpart of OnPastLevelEnd for a fail: levelFailCount stays as it is.
void SystemService::OnPastLevelFail(bool sendEvent)
{
    std::vector<Analytics::Param> parameters = LevelResult("LevelFail");
    if (sendEvent) analytics->AddEvent("mv_past_level_fail", std::move(parameters));
}

bool SystemService::WillShowInterstitial(float interval, float additionalTime) const
{
    // With an interval of 30 and 25 s on the timer, an additionalTime of 5 gives 30 <= 30 and so
    // true, while 4 gives false.
    return interval <= interstitialTimer + additionalTime;
}

Engine::Routine SystemService::CoTryShowInterstitial(float interval, std::string placement)
{
    // Cleared first, so that each early return below reads as "not shown".
    lastInterstitialShown = false;
    // Debug tools: the no-connection window's show routine runs here first.
    if (!saveData.reviewRequested && saveData.totalPlayTime >= reviewRequestTimeInSeconds) {
        // Once per installation the review request takes the place of an interstitial.
        Engine::Log::Info(fmt::format("StoreReview: {} >= {}", saveData.totalPlayTime, reviewRequestTimeInSeconds));
        co_await StoreReview::CoRequestReview();
        analytics->AddEvent("mv_store_review", {});
        saveData.reviewRequested = true;
        Save();
        // The interstitial timer is left running, so an interstitial that was due is still due at
        // the next call.
        co_return;
    }
    // The review above is tested before this, so it can come up even when no interstitial is due.
    if (interstitialTimer < interval) co_return;
    if (SoundManager* sound = GetSoundManager()) sound->StopAll();
    if (!adService) co_return;
    co_await adService->CoShowInterstitial(std::move(placement));
    // One that was not ready leaves the timer as it is, so the next call tries again.
    if (adService->LastAdShown) {
        interstitialTimer = 0.0f;
        lastInterstitialShown = true;
    }
}

void SystemService::RequestInAppReviewForDebug() { StartRoutine(StoreReview::CoRequestReview()); }

void SystemService::HideBanner()
{
    if (adService) adService->HideBanner();
}

void SystemService::ShowMediationDebugger()
{
    Engine::Log::Info("Show MediationDebugger");
    if (adService) adService->ShowMediationDebugger();
}

void SystemService::ShowCreativeDebugger()
{
    Engine::Log::Info("Show CreativeDebugger");
    if (adService) adService->ShowCreativeDebugger();
}

Engine::Routine SystemService::CoShowRewarded()
{
    // Sound is stopped only when an ad is ready; a request with none loaded leaves the music and
    // effects playing.
    if (!adService) co_return;
    // The ad has the sound to itself, as an interstitial has.
    if (adService->RewardedReady())
        if (SoundManager* sound = GetSoundManager()) sound->StopAll();
    co_await adService->CoShowRewarded();
}

void SystemService::LoadRewarded()
{
    if (adService) adService->LoadRewarded();
}

bool SystemService::RewardedReady() const { return adService && adService->RewardedReady(); }
bool SystemService::InterstitialReady() const { return adService && adService->InterstitialReady(); }
bool SystemService::LastRewardedReceived() const { return adService && adService->LastRewardedReceived; }
AdService* SystemService::GetAdService() const { return adService.get(); }
bool SystemService::AdPlaying() const { return adService && adService->Playing; }

SoundManager* SystemService::GetSoundManager() const { return SoundManager::Instance(); }

bool SystemService::HasVibrator() const { return Vibrator::Instance().Enabled(); }

void SystemService::SetEnableVibration(bool enable)
{
    // Affects the next vibration at once, as VibrateWeak and VibrateStrong read the record on each
    // call.
    saveData.vibrationEnabled = enable;
    Save();
}

void SystemService::VibrateWeak()
{
    if (saveData.vibrationEnabled) Vibrator::Instance().VibrateWeak();
}

void SystemService::VibrateStrong()
{
    if (saveData.vibrationEnabled) Vibrator::Instance().VibrateStrong();
}

void SystemService::OnLogReceived(const std::string& logString, const std::string& stackTrace, int type)
{
    // Other threads' messages are not reported: the queue belongs to the main thread.
    if (type != static_cast<int>(Engine::LogType::Exception) || std::this_thread::get_id() != mainThread) return;
    OnException(logString, stackTrace);
}

void SystemService::OnException(const std::string& logString, const std::string& stackTrace)
{
    constexpr size_t MaxParts = 8;
    std::vector<std::string> parts;
    size_t begin = 0;
    while (begin < stackTrace.size()) {
        if (parts.size() == MaxParts - 1) {
            // The last part holds the whole rest, line feeds included.
            const size_t rest = stackTrace.find_first_not_of('\n', begin);
            if (rest != std::string::npos) parts.push_back(stackTrace.substr(rest));
            break;
        }
        size_t end = stackTrace.find('\n', begin);
        // A last line without a line feed runs to the end of the text; begin then passes the size
        // and the loop stops.
        if (end == std::string::npos) end = stackTrace.size();
        if (end > begin) parts.push_back(stackTrace.substr(begin, end - begin));
        begin = end + 1;
    }
    std::vector<Analytics::Param> parameters = {Analytics::Param("message", logString)};
    std::string entry = "Exception: " + logString + "\n";
    for (size_t i = 0; i < parts.size(); ++i) {
        parameters.emplace_back("trace" + std::to_string(i + 1), parts[i]);
        entry += fmt::format("\t{}: {}\n", parameters.back().CustomName, parameters.back().StringValue);
    }
    // Logged as an error, not an exception, so that OnLogReceived ignores this entry instead of
    // reporting it again without end.
    Engine::Log::Error(entry);
    analytics->AddEvent("mv_exception", std::move(parameters));
}

void SystemService::OnLowMemory() { Engine::Resources::UnloadUnusedAssets(); }

void SystemService::Update()
{
    // The cap keeps one very long frame, such as after a stall, from adding its whole length to
    // the play time and the interstitial timer.
    const float dt = std::min(Engine::Time::unscaledDeltaTime(), Engine::Time::maximumDeltaTime());
    if (ownSoundManager) ownSoundManager->ManualUpdate(dt);
    // Time under an ad counts neither as play nor towards the level or the next interstitial.
    if (!AdPlaying()) {
        saveData.totalPlayTime += dt;
        // The tuner gets the totals without this frame and the frame's own time apart, so it must
        // run before the two additions below.
        if (resolutionTuner) resolutionTuner->OnLevelFrame(levelTime, levelFrames, dt);
        levelTime += dt;
        levelFrames += 1;
        interstitialTimer += dt;
    }
    if (adService) adService->ManualUpdate();
    if (analytics) analytics->TrySend();
    if (NoConnectionWindow* window = noConnectionWindow.get()) window->ManualUpdate(dt);
    if (resolutionTuner) resolutionTuner->FollowDisplay();
    // Comes after the ad service and the no-connection window have updated, so the canvas follows
    // their state in the same frame.
    UpdateCanvasVisibility();
    ReportAttributionOnce();
}

// Keeps the overlay canvas enabled only while an ad element or a debug tool is visible, and
// touches it only when that changes.
void SystemService::UpdateCanvasVisibility()
{
    if (!canvas) return;
    const bool visible = (adService && adService->AnyVisible()) || DebugToolsVisible();
    if (canvas->enabled() != visible) canvas->SetEnabled(visible);
}

// Polls the attribution SDK each frame and sends the result the first time there is one. The sent
// flag is not saved, so the event can go out once per run. A missing cost is sent as 0.
void SystemService::ReportAttributionOnce()
{
    if (!attributionWrapper) return;
    attributionWrapper->PollSdk();
    if (attributionSent || !attributionWrapper->Attribution()) return;
    attributionSent = true;
    const AttributionWrapper::AttributionInfo& info = *attributionWrapper->Attribution();
    analytics->AddEvent(
        "mv_attribution",
        {Analytics::Param("attr_ad_id", info.AdId), Analytics::Param("attr_network", info.Network),
         Analytics::Param("attr_ad_group", info.AdGroup), Analytics::Param("attr_campaign", info.Campaign),
         Analytics::Param("attr_creative", info.Creative), Analytics::Param("attr_click_label", info.ClickLabel),
         Analytics::Param("attr_tracker_name", info.TrackerName),
         Analytics::Param("attr_tracker_token", info.TrackerToken), Analytics::Param("attr_cost_type", info.CostType),
         Analytics::Param("attr_cost_amount", info.CostAmount.value_or(0.0)),
         Analytics::Param("attr_cost_currency", info.CostCurrency),
         Analytics::Param("attr_fb_install_referrer", info.FbInstallReferrer)});
    Engine::Log::Info(info.ToString());
}

void SystemService::OnDestroy()
{
    // Both callbacks capture this object, so they must be removed before it goes away. A zero
    // token means ManualStart has not subscribed.
    if (logToken) Engine::Log::Unsubscribe(logToken);
    if (lowMemoryToken) Engine::Application::lowMemory().Unsubscribe(lowMemoryToken);
}

} // namespace Morvek::HyperCasual
