#pragma once
// Plays the game as a player would: while the driver waits for a stroke, it presses, moves the
// pointer over several frames through screen points and releases. "aim" strokes slash through
// the enemy's upper body; "miss" strokes pass high above everyone.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "arena/Level.h"
#include "engine/scene/Handle.h"

#include <vector>

class Main;

class DuelBot final : public Engine::Component {
public:
    enum class Strategy { Aim, Miss };

    void Configure(Main& driver, Strategy strategy);
    // The screen points of the next stroke for the current arena (exposed for tests).
    std::vector<Engine::Vector2> PlanStroke() const;

protected:
    void Update() override;

private:
    void Deliver(int step);

    Main* main = nullptr;
    Strategy strategy = Strategy::Aim;
    Engine::Handle<Level> strokeLevel;  // the arena the last stroke was drawn for
    std::vector<Engine::Vector2> stroke;
    int nextStep = -1;
    int attemptsOnLevel = 0;  // a replayed level gets a slightly different stroke
    int lastLevelIndex = -1;
};
