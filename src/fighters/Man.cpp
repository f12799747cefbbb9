/*
 * Starts the ragdoll, equips and releases its sword, and converts points between the world and the
 * sword hand's frame. ManualStart comes first: it equips the sword, collects the bodies that
 * RemoveLostParts and FighterLayers walk, and connects the joints. EquipSword measures the tip
 * offset that GetSwordTipPosition later turns with the hand. Releasing the sword keeps its handle,
 * so it is still updated and can be removed once it falls.
 */
#include "fighters/Man.h"

#include "engine/scene/FieldTable.h"
#include "engine/core/Log.h"
#include "fighters/Player.h"
#include "fighters/RagdollJoint.h"

#include <fmt/format.h>

using namespace Engine;

void Man::BodyParts::DescribeFields(FieldBuilder<BodyParts>& f)
{
    f.Field("head", &BodyParts::head)
        .Field("leftForearm", &BodyParts::leftForearm)
        .Field("rightForearm", &BodyParts::rightForearm)
        .Field("leftUpperArm", &BodyParts::leftUpperArm)
        .Field("rightUpperArm", &BodyParts::rightUpperArm)
        .Field("leftHand", &BodyParts::leftHand)
        .Field("rightHand", &BodyParts::rightHand)
        .Field("pelvis", &BodyParts::pelvis)
        .Field("chest", &BodyParts::chest)
        .Field("leftFoot", &BodyParts::leftFoot)
        .Field("rightFoot", &BodyParts::rightFoot)
        .Field("leftLeg", &BodyParts::leftLeg)
        .Field("rightLeg", &BodyParts::rightLeg);
}

void Man::DescribeFields(FieldBuilder<Man>& f)
{
    f.Field("headCutEffectRoot", &Man::headCutEffectRoot).Field("swordHand", &Man::swordHand).Field("parts", &Man::parts);
}

namespace {

std::string Text(Vector3 v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }

constexpr float kLostBelowY = -10.0f;  // well under any arena's floor

// True when no chain of unbroken joints holds the part to the pelvis (the one part without a joint).
bool CutOff(const Rigidbody& part)
{
    const Rigidbody* body = &part;
    // The limit equals the number of body parts, so a ring of joints cannot hang the walk. A part
    // whose own joint holds but whose neighbour's joint is broken is found cut off on the second
    // step.
    for (int links = 0; body && links < 13; ++links) {
        const RagdollJoint* joint = body->GetComponent<RagdollJoint>();
        // Reaching a body without a joint means the pelvis was reached, so the part is still
        // attached.
        if (!joint) return false;
        if (joint->IsBroken()) return true;
        body = joint->connectedBody.get();
    }
    return false;
}

}  // namespace

Vector3 Man::SwordHandPosition() const
{
    Rigidbody* hand = SwordHandRigidbody();
    return hand ? hand->position() : transform().position();
}

Vector3 Man::GetSwordTipPosition() const
{
    Rigidbody* hand = SwordHandRigidbody();
    if (!hand) return transform().position();
    const Vector3 p = hand->position();
    // Only the rotation is applied, since the stored offset already has its world length. Without
    // a sword the hand itself counts as the tip.
    return HasSword() ? p + hand->rotation() * handToSwordTipLocal : p;
}

Vector3 Man::ConvertWorldPointToSwordHandLocalOffset(Vector3 worldPoint) const
{
    Rigidbody* hand = SwordHandRigidbody();
    if (!hand) return worldPoint - transform().position();
    // Undoes position and rotation but not scale, so offsets stay in world units. With an
    // unrotated hand at (1, 2, 0), the point (1, 3, 0) becomes (0, 1, 0), and the opposite
    // conversion returns it.
    return Quaternion::Inverse(hand->rotation()) * (worldPoint - hand->position());
}

Vector3 Man::ConvertSwordHandLocalOffsetToWorldPoint(Vector3 localOffset) const
{
    Rigidbody* hand = SwordHandRigidbody();
    if (!hand) return transform().position() + localOffset;
    return hand->rotation() * localOffset + hand->position();
}

void Man::ManualStart(Player* owner, std::shared_ptr<Prefab> swordPrefab, std::shared_ptr<Material> bladeMaterial,
                      std::shared_ptr<Prefab> effectPrefab)
{
    // Stored before EquipSword, which passes it on to the sword.
    player = owner;
    lethalEffectPrefab = std::move(effectPrefab);
    EquipSword(std::move(swordPrefab), std::move(bladeMaterial));
    if (swordHand) swordHand->ManualStart(owner);
    // Emptied first, so a second start does not list bodies twice.
    rigidbodies.clear();
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>()) {
        body->SetMaxAngularVelocity(100.0f);
        rigidbodies.emplace_back(body);
    }
    // Bodies that woke before their neighbours join now.
    for (RagdollJoint* joint : gameObject().GetComponentsInChildren<RagdollJoint>()) joint->Connect();
}

void Man::RemoveLostParts()
{
    // All conditions must hold: a fighter that falls whole keeps its parts active even at y = -12,
    // because its joints still lead to the pelvis.
    for (const Body& body : rigidbodies)
        if (body && body->isActiveAndEnabled() && body->position().y < kLostBelowY && CutOff(*body))
            body->gameObject().SetActive(false);
    // The sword counts only once the hand has let go of it; a held one is left alone at any
    // height.
    Rigidbody* released = sword && !HasSword() ? sword->Body() : nullptr;
    if (released && released->isActiveAndEnabled() && released->position().y < kLostBelowY)
        sword->gameObject().SetActive(false);
}

void Man::ManualUpdate(float deltaTime)
{
    if (sword) sword->ManualUpdate(deltaTime);
}

Vector3 Man::CalcUpperBodyMassCenter() const
{
    // Average position weighted by mass, with legs and feet left out. Two parts at heights 1 and 2
    // with masses 1 and 3 give (1 + 6) / 4 = 1.75.
    Vector3 sum;
    float mass = 0.0f;
    for (const Body* part : {&parts.head, &parts.leftForearm, &parts.rightForearm, &parts.leftUpperArm,
                             &parts.rightUpperArm, &parts.leftHand, &parts.rightHand, &parts.pelvis, &parts.chest}) {
        if (!*part) continue;
        sum += (*part)->position() * (*part)->mass;
        mass += (*part)->mass;
    }
    // With no parts bound the mass is zero, and the guard avoids dividing by it.
    return mass > 0.0f ? sum / mass : Vector3::zero();
}

void Man::EquipSword(std::shared_ptr<Prefab> swordPrefab, std::shared_ptr<Material> bladeMaterial)
{
    if (!swordHand) {
        Log::Error(fmt::format("{}: Man has no sword hand; no sword equipped", gameObject().name()));
        return;
    }
    Transform& hand = swordHand->transform();
    if (swordPrefab) {
        // Destroys the previous sword whether it is held or already released. If the new copy has
        // no Sword, the fighter ends up with none.
        if (sword) Destroy(&sword->gameObject());
        sword = nullptr;
        SceneObject* copy = Instantiate(*swordPrefab, &hand);
        sword = copy ? copy->GetComponent<Sword>() : nullptr;
        if (copy && !sword) Log::Error(fmt::format("{}: the sword template has no Sword", swordPrefab->path()));
    }
    if (!sword) return;
    sword->ManualStart(bladeMaterial, player.get());
    const Vector3 tip = sword->TipPosition();
    const Vector3 handPosition = hand.position();
    const Vector3 d = tip - handPosition;
    const Vector3 l = hand.InverseTransformVector(d);
    // Takes the direction from the hand's local space but the length from the world, which cancels
    // the hand's scale. For an unrotated hand scaled by 2 and d = (0, 1, 0), l is (0, 0.5, 0) and
    // the result is (0, 1, 0) again. A tip practically on the hand gives zero instead of a
    // division by almost nothing.
    handToSwordTipLocal = l.magnitude() > 1e-5f ? l / l.magnitude() * d.magnitude() : Vector3::zero();
    Log::Info("EquipSword : " + Text(d) + " -> " + Text(handToSwordTipLocal) + " tip=" + Text(tip) +
              " hand=" + Text(handPosition));
}

void Man::OnCutHead()
{
    if (!lethalEffectPrefab || !headCutEffectRoot) return;
    // Parented to the effect root, so the effect moves with it.
    Instantiate(*lethalEffectPrefab, &headCutEffectRoot->transform());
}

void Man::ReleaseSword()
{
    // The sword handle is not cleared here, so ManualUpdate keeps serving the sword and
    // RemoveLostParts can still find it.
    if (sword) sword->OnRelease();
    if (swordHand) swordHand->ReleaseSword();
}

