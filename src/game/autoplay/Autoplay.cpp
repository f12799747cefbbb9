/*
 * Plays rounds unattended and returns one record for each finished round. Run ticks the runtime
 * while a bot and an overlay closer act through frame hooks. Log and analytics listeners fill the
 * current round's data, and the driver's onRoundEnd callback completes the record and moves it to
 * the list. What arrives after a round's end, such as an interstitial or a late unlock, is added
 * to the last record. The callbacks refer to Run's local variables, so they must be detached
 * before it returns.
 */
#include "game/autoplay/Autoplay.h"

#include "arena/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/ads/AdMediationSdk.h"
#include "fighters/Player.h"
#include "game/Main.h"
#include "game/autoplay/OverlayCloser.h"
#include "hypercasual/Analytics.h"
#include "hypercasual/SystemService.h"

#include <algorithm>
#include <optional>

namespace {

// Counts the body parts whose hit points are used up, zero included; a missing fighter counts as
// uncut.
int CutParts(const Player* p)
{
    if (!p) return 0;
    const Player::Hp& hp = p->HitPoints();
    int cuts = 0;
    for (float v : {hp.head, hp.rightHand, hp.leftHand, hp.rightForearm, hp.leftForearm, hp.rightUpperArm,
                    hp.leftUpperArm, hp.rightLeg, hp.leftLeg, hp.rightFoot, hp.leftFoot}) {
        if (v <= 0.0f) ++cuts;
    }
    return cuts;
}

// The kind is tested too, because other advertisements can also fill the screen.
bool InterstitialShowing()
{
    const auto* sdk = Engine::Services::AdMediationSdk::Current();
    return sdk && sdk->ShowingFullScreen() && sdk->ShownKind() == Engine::Services::AdKind::Interstitial;
}
// Names the save has unlocked since the last look.
class UnlockWatch {
public:
    explicit UnlockWatch(const SaveData& save) : save(save) {}
    // The first look, once the driver has read the save, only takes note.
    void TakeNew(std::vector<std::string>& into)
    {
        // An empty optional means no look was taken yet, which differs from a look that found
        // nothing unlocked. If the last look saw A and the save now holds A and B, only B is
        // added.
        if (seen) {
            for (const std::string& name : All())
                if (std::find(seen->begin(), seen->end(), name) == seen->end()) into.push_back(name);
        }
        seen = All();
    }

private:
    std::vector<std::string> All() const
    {
        std::vector<std::string> names = save.unlockedSwordNames;
        names.insert(names.end(), save.unlockedBladeMaterialNames.begin(), save.unlockedBladeMaterialNames.end());
        names.insert(names.end(), save.unlockedHelmetNames.begin(), save.unlockedHelmetNames.end());
        return names;
    }

    const SaveData& save;
    std::optional<std::vector<std::string>> seen;
};

}  // namespace

// For an unknown name it returns false and leaves strategy as it was.
bool Autoplay::ParseStrategy(const std::string& name, DuelBot::Strategy& strategy)
{
    if (name == "aim") strategy = DuelBot::Strategy::Aim;
    else if (name == "miss") strategy = DuelBot::Strategy::Miss;
    else return false;
    return true;
}

std::vector<RoundRecord> Autoplay::Run(Engine::Runtime& runtime, const AutoplayOptions& options)
{
    std::vector<RoundRecord> records;
    std::vector<std::string> logged;
    int unrecorded = 0;
    // Plain log lines are skipped. Past MaxErrorsPerRound, lines are only counted, and the round's
    // end adds that count as one closing line.
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Log) return;
        if (logged.size() < MaxErrorsPerRound) logged.push_back(message);
        else ++unrecorded;
    });

    Main* main = Engine::FindObjectOfType<Main>();
    if (!main) {
        Engine::Log::Error("autoplay: the scene has no Main");
        // The listener refers to local variables, so this early exit must detach it as well.
        Engine::Log::Unsubscribe(token);
        return records;
    }
    DuelBot bot(*main, options.strategy, options.scatter, options.rewards);
    const int feed = bot.FeedEachFrame(runtime);
    OverlayCloser closer;
    const int closing = closer.FeedEachFrame(runtime);
    bool interstitialShowing = false;

    Engine::Handle<Level> roundLevel;
    RoundRecord current;
    // A round's events run from its level start to its end or fail report, which the driver sends
    // just after the round's end.
    bool roundOpen = false;
    using Morvek::HyperCasual::Analytics;
    Engine::Handle<Morvek::HyperCasual::SystemService> service =
        Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>();
    int analyticsToken = 0;
    // Called after every tick, since the service may have no analytics yet at the start; once a
    // token is held, it does nothing more.
    const auto listenToAnalytics = [&] {
        if (analyticsToken || !service || !service->GetAnalytics()) return;
        analyticsToken = service->GetAnalytics()->Sent().Subscribe([&](const Analytics::Event& e) {
            const std::string name = Analytics::EventName(e);
            if (name == "level_start") roundOpen = true;
            // With no round open, an event goes to the round that just ended, or to the current
            // record if none has ended yet.
            RoundRecord& owner = roundOpen || records.empty() ? current : records.back();
            owner.analytics.push_back(name);
        });
    };
    // A reward offered after the interstitial comes after its round's result: what the save
    // gains up to the next round still belongs to the round before.
    UnlockWatch unlocks(main->GetSaveData());
    // When the current round began, or the last one ended: the cap also holds while no arena comes.
    float roundStart = Engine::Time::time();
    // Called by CoLevel at a round's end and by the loop below on a timeout. It must leave a fresh
    // record, an empty log and a new start time for the next round.
    main->onRoundEnd = [&](const std::string& outcome) {
        const Level* level = main->CurrentLevel();
        current.outcome = outcome;
        current.time = Engine::Time::time() - roundStart;
        current.heroCuts = level ? CutParts(level->Fighter(0)) : 0;
        current.enemyCuts = level ? CutParts(level->Fighter(1)) : 0;
        if (unrecorded > 0) logged.push_back(fmt::format("{} more lines not recorded", unrecorded));
        current.errors = std::move(logged);
        current.live = LiveCounts::Now();
        // What the hero fought with: a change on the carousel comes before the stroke.
        current.sword = main->GetSaveData().UsingSwordName();
        current.blade = main->GetSaveData().UsingBladeMaterialName();
        unlocks.TakeNew(current.unlocked);
        // A moved-from vector has no guaranteed content, so it is cleared before being filled
        // again.
        logged.clear();
        unrecorded = 0;
        records.push_back(std::move(current));
        current = RoundRecord{};
        roundOpen = false;
        roundStart = Engine::Time::time();
    };

    while (static_cast<int>(records.size()) < options.rounds) {
        const float dt = options.nextFrameSeconds ? options.nextFrameSeconds() : options.frameSeconds;
        // The driver's round advances inside this call, so onRoundEnd may already have added a
        // record when it returns.
        runtime.Tick(dt);
        listenToAnalytics();
        // A false result ends the run at once, and the round in progress gets no record.
        if (options.afterFrame && !options.afterFrame(dt)) break;
        Level* level = main->CurrentLevel();
        // The arena object marks a new round, not the level number, which stays the same after a
        // defeat or a draw.
        if (level && level != roundLevel.get()) {
            unlocks.TakeNew(records.empty() ? current.unlocked : records.back().unlocked);
            roundLevel = level;
            roundStart = Engine::Time::time();
            current.level = main->LevelIndex();
            current.arena = level->gameObject().name();
        }
        // An interstitial comes after its round's result: it belongs to the last record.
        const bool showing = InterstitialShowing();
        // Only the change from hidden to showing counts, so an advertisement that stays up for
        // many frames is recorded once, with the timer value of its first frame.
        if (showing && !interstitialShowing && !records.empty()) {
            records.back().interstitial =
                InterstitialShown{Engine::Services::AdMediationSdk::Current()->ShownPlacement(),
                                  service ? service->InterstitialTimer() : 0.0f};
        }
        interstitialShowing = showing;
        if (Engine::Time::time() - roundStart > options.maxRoundSeconds) {
            // An empty arena name means no arena came up since the last round ended, so the level
            // number was not yet noted either.
            if (current.arena.empty()) current.level = main->LevelIndex();
            // Logged before the callback, which collects the round's log lines, so the timeout
            // counts towards the round it ended.
            Engine::Log::Error("autoplay: round did not end in time");
            main->onRoundEnd("draw");
            break;
        }
    }
    // The callback refers to variables that end with this function, so the driver must not keep
    // it.
    main->onRoundEnd = nullptr;
    if (analyticsToken && service) service->GetAnalytics()->Sent().Unsubscribe(analyticsToken);
    // No further round will collect what the save gained since the last look, so it goes to the
    // final record.
    if (!records.empty()) unlocks.TakeNew(records.back().unlocked);
    runtime.RemoveHook(feed);
    runtime.RemoveHook(closing);
    Engine::Log::Unsubscribe(token);
    return records;
}
