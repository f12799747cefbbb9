// One round: environment, level load, drawing, play, judging, interstitial, next level.

#include "arena/Level.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "fighters/Player.h"
#include "game/Main.h"
#include "hypercasual/SystemService.h"
#include "engine/render/scene/Camera.h"
#include "screens/MainUi.h"
#include "sound/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

void StopAllSounds()
{
    if (auto* sound = Morvek::HyperCasual::SoundManager::Instance()) sound->StopAll(false);
}

// However a round ends (its last line, an exception, its object going inactive), the next one
// may start; one cut short also leaves the physics running.
class RoundGuard {
public:
    // Keeps references to the driver's own flags, so the destructor changes them directly.
    RoundGuard(const Main& owner, bool& started, bool& physicsPaused)
        : owner(owner), started(started), physicsPaused(physicsPaused)
    {
    }
    // A copy would clear the flags and log its warning a second time when destroyed.
    RoundGuard(const RoundGuard&) = delete;
    RoundGuard& operator=(const RoundGuard&) = delete;
    ~RoundGuard()
    {
        // Cleared ahead of the early returns, so a finished round, a stopped one and a jumped one
        // all let the next round start.
        started = false;
        if (finished) return;
        physicsPaused = false;
        // A driver being destroyed (the game quitting) takes its round along; nothing to report.
        if (owner.destroyed() || owner.LevelJumping()) return;
        Engine::Log::Warning("CoLevel: the round stopped before its end; the next round starts");
    }
    // Call this on each intended way out of the round; without it the destructor resumes the
    // physics and may report the round as cut short.
    void Finish() { finished = true; }

private:
    const Main& owner;
    bool& started;
    bool& physicsPaused;
    bool finished = false;
};

}  // namespace

// Moves the level number by delta, held within 0 to LastLevelIndex: from 0, a delta of -1 stays at
// 0. The number is stored even when no round is running. A running round is stopped, with
// levelJumped raised just around that call so that the round's guard can tell a jump from an
// unexpected stop.
void Main::JumpLevel(int delta)
{
    levelIndex = std::clamp(levelIndex + delta, 0, LastLevelIndex);
    Engine::PlayerPrefs::SetInt(LevelIndexKey, levelIndex);
    Engine::Log::Info(fmt::format("JumpLevel: levelIndex={}", levelIndex));
    if (!coLevelStarted) return;
    levelJumped = true;
    StopRoutine(levelRoutine);
    levelJumped = false;
}

// Runs the stages in order, each awaited to its end: drawing, play, then the wait for a verdict.
// The outcome is read only afterwards, from which fighters are dead.
Engine::Routine Main::CoLevel()
{
    // Must stay ahead of the first co_await, so that a round stopped at any wait still resets its
    // flags.
    RoundGuard guard(*this, coLevelStarted, physicsPaused);
    co_await CoTryLoadEnvScene();
    mainUi->HideResult();
    mainUi->ResetBlackFrame();
    mainUi->HideRedFrame();
    mainUi->ShowSwordSelectButton();
    mainUi->LevelComplete().Hide();
    LoadLevel();
    if (!level) {
        // No arena at all (no usable table): the round is tried again later; the player's level
        // number is kept.
        co_await Engine::WaitForSeconds{arenaSpawner.RetryDelay()};
        guard.Finish();
        co_return;
    }
    // Unused assets go before the round begins; the desktop release is immediate.
    Engine::Resources::UnloadUnusedAssets();
    co_await Engine::NextFrame{};
    // Requested before the stroke, so the advertisement has the whole duel to load before
    // CoRewarded may want it.
    if (HasRewardedSword() || HasRewardedBladeMaterial()) systemService->LoadRewarded();

    co_await CoDraw();
    mainUi->HideSwordSelectButton();
    co_await CoPlay();
    co_await CoJudgeWait();

    bool rewardGotten = false;
    bool win = false;
    Player* hero = Fighter(0);
    Player* enemy = Fighter(1);
    // A missing hero counts as dead but a missing enemy does not, so no hero means defeat and a
    // living hero without an enemy means a draw. The hero is tested first, so two dead fighters
    // also make a defeat.
    const bool heroDead = !hero || hero->Dead();
    const bool enemyDead = enemy && enemy->Dead();
    std::string outcome;
    if (heroDead) {
        outcome = "defeat";
        mainUi->ShowResult("Defeat");
        co_await Engine::WaitForSeconds{1.0f};
        state = State::Settled;
        co_await Engine::WaitForSeconds{1.0f};
    } else if (enemyDead) {
        outcome = "win";
        mainUi->HideBlackFrame();
        mainUi->LevelComplete().Show();
        co_await Engine::WaitForSeconds{1.0f};
        state = State::Settled;
        co_await Engine::WaitForSeconds{1.0f};
        // RewardAfterInterstitial picks one of two places for the offer: here, or after the
        // interstitial further down.
        if (!RewardAfterInterstitial()) {
            auto ret = std::make_shared<RefBool>();
            co_await CoRewarded(ret);
            if (ret->value) {
                rewardGotten = true;
                systemService->ResetInterstitialTimer();
            }
        }
        win = true;
    } else {
        outcome = "draw";
        // The draw message and its pause appear only when an interstitial is expected; otherwise
        // the round moves straight on.
        if (systemService->WillShowInterstitial(interstitialInterval, settleWaitBeforeAd - 0.1f)) {
            mainUi->ShowResult("Draw");
            state = State::Draw;
            co_await Engine::WaitForSeconds{settleWaitBeforeAd};
        }
    }

    // Called before the level advances, so a listener still sees the number and arena of the round
    // that ended.
    if (onRoundEnd) onRoundEnd(outcome);
    // A draw leaves win false and is reported as a fail, and the same level is played again. With
    // the late offer, a win advances only after that offer, further down.
    if (!win) systemService->OnLevelFail(true);
    else if (!RewardAfterInterstitial())
        AdvanceLevel();
    StopAllSounds();
    // A round whose reward was taken ends here and shows no interstitial.
    if (rewardGotten) {
        guard.Finish();
        co_return;
    }
    if (auto* sound = systemService->GetSoundManager()) sound->StopAll(false);
    physicsPaused = true;
    // The cast drops the fraction, so an interval of 30.5 gives "intr_30".
    co_await systemService->CoTryShowInterstitial(interstitialInterval,
                                                  fmt::format("intr_{}", static_cast<int>(interstitialInterval)));
    physicsPaused = false;
    mainUi->HideResult();
    if (RewardAfterInterstitial() && win) {
        // The result is not read: the level advances whether or not the reward was taken.
        co_await CoRewarded(std::make_shared<RefBool>());
        AdvanceLevel();
    }
    guard.Finish();
}

void Main::AdvanceLevel()
{
    // On the last level the number stays put, yet it is still stored and the level end still
    // reported.
    if (levelIndex < LastLevelIndex) levelIndex += 1;
    Engine::PlayerPrefs::SetInt(LevelIndexKey, levelIndex);
    systemService->OnLevelEnd(true);
}

// Collects pointer samples until the state leaves Drawing or the level settles, then has the
// drawer finish the stroke and starts both fighters on their splines.
Engine::Routine Main::CoDraw()
{
    bool firstPoint = true;
    mainUi->BeginStrokeHint(levelIndex);
    while (state == State::Drawing && !level->IsSettled()) {
        if (pointerDown) {
            const Engine::Vector2 position = PointerPosition();
            // Squared lengths are compared, so the limit is squared as well. A pointer held still
            // adds no samples. The first point skips the test because prevPointer may still hold a
            // position from an earlier stroke.
            if (firstPoint || (position - prevPointer).sqrMagnitude() >= 1e-5f * 1e-5f) {
                mainUi->HideInstruction();
                firstPoint = false;
                locusDrawer->AddSample(*mainCamera, position);
                prevPointer = position;
            }
        }
        co_await Engine::NextFrame{};
    }
    mainUi->HideInstruction();
    Player* hero = level->Hero();
    Player* enemy = Fighter(1);
    if (!hero || !enemy) co_return;
    locusDrawer->EndSamples(*mainCamera, *hero, *enemy);
    // Asked for after EndSamples has closed the stroke. A fighter without a spline gets no
    // OnStartPlay.
    if (const auto* spline = locusDrawer->HeroSpline()) Fighter(0)->OnStartPlay(spline->Evaluate(playingTime));
    if (const auto* spline = locusDrawer->EnemySpline()) enemy->OnStartPlay(spline->Evaluate(playingTime));
}

Engine::Routine Main::CoPlay()
{
    while (true) {
        // Fetched anew every frame, as a fighter may be gone after a wait.
        Player* hero = Fighter(0);
        Player* enemy = Fighter(1);
        if (!hero || !enemy || hero->Dead() || enemy->Dead()) co_return;
        const bool heroSword = hero->HasSword();
        const bool enemySword = enemy->HasSword();
        if (!heroSword && !enemySword) co_return;
        // The fighters still holding swords decide how long play lasts: both use the common
        // duration, one alone uses its own. If only the hero is armed and HeroDuration is 2, play
        // ends on the first frame where playingTime reaches 2.
        const float duration = heroSword && enemySword ? locusDrawer->Duration()
                               : heroSword             ? locusDrawer->HeroDuration()
                                                       : locusDrawer->EnemyDuration();
        if (playingTime >= duration) co_return;
        co_await Engine::NextFrame{};
    }
}

// Gives a death up to judgeWait seconds to happen. It returns no verdict; CoLevel reads the
// fighters itself.
Engine::Routine Main::CoJudgeWait()
{
    float timer = judgeWait;
    while (timer > 0.0f) {
        timer -= Engine::Time::deltaTime();
        Player* hero = Fighter(0);
        Player* enemy = Fighter(1);
        if (!hero || hero->Dead()) {
            mainUi->ShowRedFrame();
            mainUi->HideBlackFrame();
            co_return;
        }
        // Unless EnemyDeathEndsJudgeWait says so, the wait goes on after the enemy dies, and the
        // hero can still die and turn the win into a defeat.
        if (enemy && enemy->Dead()) {
            mainUi->HideBlackFrame();
            if (EnemyDeathEndsJudgeWait()) co_return;
        }
        co_await Engine::NextFrame{};
    }
}
