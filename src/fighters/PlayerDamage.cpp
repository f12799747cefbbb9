/*
 * Sorts sword contacts for the level and turns damage into lost hit points, severed parts and
 * death. OnDamage charges the struck part, cuts it when its points run out and ends the fighter
 * when the main pool is empty. The hit points are the shared state: the fixed update and the view
 * points both read zero or less as a lost part.
 */
#include "fighters/Player.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fighters/FighterLayers.h"
#include "fighters/RagdollJoint.h"
#include "fighters/Sword.h"
#include "sound/SoundManager.h"

#include <algorithm>

using namespace Engine;

void Player::OnSwordHit(const Collision& collision)
{
    // Damage is tested first, so a collision that holds both a blade on a body and a blade on a
    // blade is reported as damage only.
    if (!level) return;
    if (Sword::IsDamageContact(collision, this)) level->OnSwordHit(*this, collision);
    else if (Sword::IsBladeContact(collision)) level->OnBladeContact(collision);
}

void Player::OnSwordStay(const Collision& collision)
{
    // Lasting blade against blade contact is dropped here; it is reported only when it begins.
    if (level && Sword::IsDamageContact(collision, this)) level->OnSwordStay(*this, collision);
}

Player* Player::GetOwner(const Rigidbody* rigidbody)
{
    return rigidbody ? rigidbody->gameObject().GetComponentInParent<Player>(true) : nullptr;
}

// True when this call cuts a limb or empties the main pool. The head has no result of its own: it
// reports through the main pool it empties.
bool Player::OnDamage(Rigidbody* rigidbody, float attackFactor)
{
    if (!rigidbody || !man) return false;
    // One call stands for one physics step of contact. With a step of 0.02 s and a factor of 1, a
    // hand of 0.1 points lasts about five steps.
    const float damage = Time::fixedDeltaTime() * attackFactor;
    const Man::BodyParts& parts = man->Parts();
    bool result = false;
    float mainLoss = 0.0f;
    // A limb loses its own points and is cut when they run out; it never feeds the main pool.
    auto limb = [&](float& partHp) {
        // A part already at zero is passed over, so each limb is cut once.
        if (partHp <= 0.0f) return false;
        partHp -= damage;
        if (partHp > 0.0f) return false;
        Cut(rigidbody);
        result = true;
        return true;
    };
    if (rigidbody == parts.Head()) {
        if (hp.head > 0.0f) {
            hp.head -= damage;
            // Scaled by the ratio of the full pools, so that an emptied head empties the main pool
            // too: with 0.3 and 0.1, a loss of 0.02 on the head takes 0.06 from main.
            mainLoss = damage * settings->hp.main / settings->hp.head;
            if (hp.head <= 0.0f) {
                // The head's losses add up to the main pool only up to rounding: a severed head
                // must kill, or the duel would never settle.
                mainLoss = std::max(mainLoss, hp.main);
                man->OnCutHead();
                Cut(rigidbody);
                // Control strength is exp(-dyingSpeed * deadTimer). Starting at 1 with a
                // dyingSpeed of 2 gives about 0.14, already under the 0.2 at which the sword is
                // let go, so a beheaded fighter goes limp without a slow fade.
                deadTimer = std::max(deadTimer, 1.0f);
            }
        }
    } else if (rigidbody == parts.RightHand() || rigidbody == parts.RightForearm() || rigidbody == parts.RightUpperArm()) {
        float& partHp = rigidbody == parts.RightHand()      ? hp.rightHand
                        : rigidbody == parts.RightForearm() ? hp.rightForearm
                                                            : hp.rightUpperArm;
        if (limb(partHp)) man->ReleaseSword();
    } else if (rigidbody == parts.LeftHand()) limb(hp.leftHand);
    else if (rigidbody == parts.LeftForearm()) limb(hp.leftForearm);
    else if (rigidbody == parts.LeftUpperArm()) limb(hp.leftUpperArm);
    else if (rigidbody == parts.RightLeg()) limb(hp.rightLeg);
    else if (rigidbody == parts.LeftLeg()) limb(hp.leftLeg);
    else if (rigidbody == parts.RightFoot()) limb(hp.rightFoot);
    else if (rigidbody == parts.LeftFoot()) limb(hp.leftFoot);
    else mainLoss = damage;

    // Death runs once: after it main is zero or less and further hits skip this block. A limb hit
    // arrives with mainLoss at zero and leaves main as it was.
    if (hp.main > 0.0f) {
        hp.main -= mainLoss;
        if (hp.main <= 0.0f) {
            FighterLayers::Fold(*man, index);
            if (vibrator) vibrator->VibrateStrong();
            if (auto* sound = Morvek::HyperCasual::SoundManager::Instance())
                sound->PlaySe("シーン切り替え2", 0.0f, false, false, Random::Range(0.8f, 1.2f));
            return true;
        }
    }
    return result;
}

void Player::DebugKill()
{
    // OnDamage skips its death block once main is zero, so the fold has to be done here. The fixed
    // update sees the empty pool and starts the dying timer.
    hp.main = 0.0f;
    if (man) FighterLayers::Fold(*man, index);
}

void Player::Cut(Rigidbody* rigidbody)
{
    if (!rigidbody) return;
    // The part is still attached when this returns, since zero limits take effect at the next
    // physics step.
    if (RagdollJoint* joint = rigidbody->GetComponent<RagdollJoint>()) joint->SetBreakForce(0.0f, 0.0f);
}

// Appends six points for each part still attached, one radius either way along each world axis,
// and leaves what pointsOut already holds. A part at x = 2 with radius 0.1 adds x = 1.9 and x =
// 2.1.
void Player::GetBodyPartViewPositions(std::vector<Vector3>& pointsOut, float radius) const
{
    const Man::BodyParts& parts = man->Parts();
    auto add = [&](const Rigidbody* part) {
        if (!part) return;
        const Vector3 p = part->transform().position();
        for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
            pointsOut.push_back(p - axis * radius);
            pointsOut.push_back(p + axis * radius);
        }
    };
    // Each chain stops at its first cut part.
    auto chain = [&](std::initializer_list<std::pair<const Rigidbody*, float>> links) {
        // Links must run from the body outwards: a cut forearm then leaves out the hand as well,
        // though the hand may have points left.
        for (auto [part, partHp] : links) {
            if (partHp <= 0.0f) return;
            add(part);
        }
    };
    chain({{parts.RightUpperArm(), hp.rightUpperArm}, {parts.RightForearm(), hp.rightForearm}, {parts.RightHand(), hp.rightHand}});
    chain({{parts.LeftUpperArm(), hp.leftUpperArm}, {parts.LeftForearm(), hp.leftForearm}, {parts.LeftHand(), hp.leftHand}});
    chain({{parts.RightLeg(), hp.rightLeg}, {parts.RightFoot(), hp.rightFoot}});
    chain({{parts.LeftLeg(), hp.leftLeg}, {parts.LeftFoot(), hp.leftFoot}});
    add(parts.Chest());
    add(parts.Pelvis());
    // A severed head can roll metres away; framing it would leave the duel a speck in empty ground.
    if (hp.head > 0.0f) add(parts.Head());
}
