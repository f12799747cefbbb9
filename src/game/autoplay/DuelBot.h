#pragma once
// Plays the game as a player would: while the driver waits for a stroke, it presses the mouse,
// moves it over several frames through screen points and releases, as platform input records
// fed to the event system's input each frame. "aim" strokes slash through the enemy's upper
// body; "miss" strokes pass high above everyone. Reward offers it declines, or takes and then
// wears what it took, chosen on the sword carousel.

#include "arena/Level.h"
#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Handle.h"
#include "numerics/Random32.h"
#include "game/autoplay/CarouselBot.h"
#include "game/autoplay/RewardBot.h"

#include <optional>
#include <vector>

namespace Engine {
class Runtime;
}
class Main;

class DuelBot {
public:
    enum class Strategy { Aim, Miss };
    // A player's strokes are never the same twice, and the physics is: with a scatter, each stroke
    // is moved by up to offset metres and turned by up to tiltDegrees about the enemy, drawn from a
    // generator seeded with seed (the same seed, the same strokes).
    struct Scatter {
        float offset = 0.0f;
        float tiltDegrees = 0.0f;
        int seed = 1;
    };

    using Rewards = RewardBot::Choice;

    DuelBot(Main& driver, Strategy strategy) : DuelBot(driver, strategy, Scatter{}) {}
    DuelBot(Main& driver, Strategy strategy, Scatter scatter, Rewards rewards = Rewards::Decline)
        : main(&driver), strategy(strategy), scatter(scatter), random(scatter.seed), rewardBot(rewards),
          carouselBot(rewards == Rewards::Take)
    {
    }
    // The record for this frame, if the bot acts in it.
    std::optional<Engine::InputEvent> NextEvent();
    // Feeds NextEvent to the shared input in the runtime's platform phase, after the records the
    // app feeds there; returns the hook id. The bot must outlive the hook.
    int FeedEachFrame(Engine::Runtime& runtime);
    // The screen points of the next stroke for the current arena (exposed for tests).
    std::vector<Engine::Vector2> PlanStroke() const;

private:
    Engine::InputEvent Step(int step) const;
    bool Scattering() const { return scatter.offset > 0.0f || scatter.tiltDegrees > 0.0f; }

    Main* main;
    Strategy strategy;
    Scatter scatter;
    Morvek::Random32 random;
    Engine::Vector2 aimOffset;  // this stroke's share of the scatter
    float aimTilt = 0.0f;       // radians
    RewardBot rewardBot;
    // A bot that takes rewards also wears them.
    CarouselBot carouselBot;
    Engine::Handle<Level> strokeLevel;  // the arena the last stroke was drawn for
    std::vector<Engine::Vector2> stroke;
    int nextStep = -1;
    int attemptsOnLevel = 0;  // a replayed level gets a slightly different stroke
    int lastLevelIndex = -1;
};
