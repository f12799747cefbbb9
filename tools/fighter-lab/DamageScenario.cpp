#include "Figures.h"
#include "Scenarios.h"
#include "arena/lab/ArenaStage.h"
#include "engine/core/Time.h"
#include "engine/physics/scene/Collider.h"
#include "fighters/lab/DuelStage.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// The enemy's sword, under its own control, cuts down through the hero's still forearm at the
// given speed; each pass starts a fraction of one step's travel further up. True when the contact
// with that forearm was reported.
bool SweepDetected(int pass, float speed)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.6f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.6f);
    stage.Start();
    Rigidbody* forearm = hero->man->Parts().LeftForearm();
    forearm->SetKinematic(true);
    for (int i = 0; i < 50; ++i)
        stage.Step();
    const Vector3 hand = enemy->SwordHandPosition();
    const Vector3 grip = hand + (enemy->SwordTipPosition() - hand) * 0.7f;
    enemy->OnStartPlay(grip);
    const Vector3 top = forearm->position() + Vector3(0, 0.6f + speed * 0.02f * static_cast<float>(pass) / 20.0f, 0);
    // Wind up above the forearm at an easy pace and settle there.
    for (int i = 0; i < 40; ++i) {
        enemy->MoveSword(Vector3::Lerp(grip, top, std::min(1.0f, static_cast<float>(i) / 25.0f)));
        stage.Step();
    }
    const size_t before = stage.Events().hitBodies.size();
    for (int i = 1; i <= static_cast<int>(1.2f / (speed * 0.02f)); ++i) {
        enemy->MoveSword(top - Vector3(0, speed * 0.02f * static_cast<float>(i), 0));
        stage.Step();
    }
    const auto& hits = stage.Events().hitBodies;
    return std::find(hits.begin() + static_cast<std::ptrdiff_t>(before), hits.end(), forearm) != hits.end();
}

// Fixed steps until the hit points hp of the hero's part run out with the middle of the enemy's
// blade (of the given sword) held in it, through the real arena: every blade collider inside the
// part touches it, and the part still loses one step of hit points per fixed step.
int StepsUntilCut(std::string_view sword, Rigidbody* (Man::BodyParts::*part)() const, float Player::Hp::*hp)
{
    ArenaStage stage("Levels/Arena01", {.enemySword = sword});
    Player* hero = stage.Hero();
    Player* enemy = stage.Enemy();
    if (!hero || !enemy) return -1;
    Rigidbody* target = (hero->man->Parts().*part)();
    for (int i = 1; i <= 100; ++i) {
        stage.HoldBladeIn(*enemy, *target);
        stage.Step();
        if (hero->HitPoints().*hp <= 0.0f) return i;
    }
    return -1;
}

} // namespace

void RunDamage()
{
    PrintFigure("forearm_cut_steps",
                StepsUntilCut("Swords/DefaultSword", &Man::BodyParts::LeftForearm, &Player::Hp::leftForearm));
    // Hit points are seconds of blade contact: 0.3 s of main, plus the contact's first step.
    for (const char* sword : {"Claymore", "Dagger", "DefaultSword", "Gladius", "Katana", "Rapier", "Scimitar"}) {
        const int steps = StepsUntilCut(fmt::format("Swords/{}", sword), &Man::BodyParts::Chest, &Player::Hp::main);
        PrintFigure(fmt::format("damage_rate_chest_s_{}", sword), steps * static_cast<double>(Time::fixedDeltaTime()));
    }
    int detected = 0;
    for (int pass = 0; pass < 20; ++pass)
        detected += SweepDetected(pass, 10.0f) ? 1 : 0;
    PrintFigure("hit_detect_of_20", detected);
    detected = 0;
    for (int pass = 0; pass < 20; ++pass)
        detected += SweepDetected(pass, 20.0f) ? 1 : 0;
    PrintFigure("hit_detect_of_20_at_20", detected);
}
