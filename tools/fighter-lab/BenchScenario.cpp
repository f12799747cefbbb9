#include "Figures.h"
#include "Scenarios.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/lab/DuelStage.h"

#include <chrono>
#include <cmath>

using namespace Engine;

namespace {

// Mean µs per fixed step of two swinging fighters; controlled or physics only.
double MicrosPerStep(bool control)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -1.2f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 1.2f);
    stage.Start();
    for (int i = 0; i < 50; ++i) stage.Step();
    hero->OnStartPlay(hero->SwordTipPosition());
    enemy->OnStartPlay(enemy->SwordTipPosition());
    const int steps = 1000;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        const float t = i * 0.02f;
        if (control) {
            hero->MoveSword({-0.6f + 0.6f * std::sin(8 * t), 1.3f + 0.6f * std::cos(8 * t), 0});
            enemy->MoveSword({0.6f - 0.6f * std::sin(8 * t), 1.3f + 0.6f * std::cos(8 * t), 0});
            stage.Step();
        } else {
            Physics::Simulate();
        }
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / steps;
}

}  // namespace

void RunBench()
{
    const double step = MicrosPerStep(true);
    const double raw = MicrosPerStep(false);
    PrintFigure("step_us", step);
    PrintFigure("raw_step_us", raw);
    PrintFigure("overhead_ratio", step / raw);
}
