#include "Figures.h"
#include "Scenarios.h"
#include "engine/physics/scene/Collider.h"
#include "fighters/lab/DuelStage.h"

#include <cmath>

using namespace Engine;

namespace {

// Holds the enemy's blade still on the hero's part (the part pinned, the sword kinematic and
// placed on it) and counts fixed steps until the hit points hp run out.
int StepsUntilCut(Rigidbody* (Man::BodyParts::*part)() const, float Player::Hp::*hp)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.6f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.6f);
    stage.Start();
    Rigidbody* target = (hero->man->Parts().*part)();
    Rigidbody* hand = enemy->man->SwordHandRigidbody();
    hand->SetKinematic(true);
    target->SetKinematic(true);
    // A point within the first blade collider: where two blade colliders touch a part, each pair
    // is its own contact and the part takes damage from both.
    const Vector3 handToMid = (enemy->SwordTipPosition() - enemy->SwordHandPosition()) * 0.35f;
    for (int i = 1; i <= 200; ++i) {
        // The blade held on the part.
        hand->transform().SetPosition(target->position() - handToMid);
        stage.Step();
        if (hero->HitPoints().*hp <= 0.0f) return i;
    }
    return -1;
}

// Sweeps the enemy's blade across the hero's still forearm at speed, phase shifted each pass.
bool SweepDetected(int pass, float speed)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.6f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.6f);
    stage.Start();
    Rigidbody* forearm = hero->man->Parts().LeftForearm();
    Rigidbody* hand = enemy->man->SwordHandRigidbody();
    hand->SetKinematic(true);
    forearm->SetKinematic(true);
    const Vector3 arm = forearm->position();
    // The hand starts above so that mid-blade passes down through the forearm, offset by a
    // fraction of one step's travel per pass.
    const float start = 0.5f + speed * 0.02f * pass / 20.0f;
    const Vector3 handToMid = (enemy->SwordTipPosition() - enemy->SwordHandPosition()) * 0.5f;
    const int before = stage.Events().hits;
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = arm - handToMid + Vector3(0, start - speed * 0.02f * i, 0);
        hand->transform().SetPosition(p);
        stage.Step();
    }
    return stage.Events().hits > before;
}

}  // namespace

void RunDamage()
{
    PrintFigure("forearm_cut_steps", StepsUntilCut(&Man::BodyParts::LeftForearm, &Player::Hp::leftForearm));
    PrintFigure("chest_kill_s", StepsUntilCut(&Man::BodyParts::Chest, &Player::Hp::main) * 0.02);
    int detected = 0;
    for (int pass = 0; pass < 20; ++pass) detected += SweepDetected(pass, 10.0f) ? 1 : 0;
    PrintFigure("hit_detect_of_20", detected);
}
