#include "fighters/Sword.h"

#include "engine/physics/scene/Collider.h"
#include "fighters/Player.h"
#include "fighters/SwordBlade.h"

using namespace Engine;


void Sword::DescribeFields(FieldBuilder<Sword>& f)
{
    f.Field("tipTransform", &Sword::tipTransform).Field("bladeRootTransform", &Sword::bladeRootTransform);
}


Vector3 Sword::TipPosition() const { return tipTransform ? tipTransform->transform().position() : transform().position(); }

void Sword::ManualStart(Player* newOwner) { owner = newOwner; }

void Sword::OnRelease()
{
    released = true;
    if (!rigidbody) rigidbody = gameObject().AddComponent<Rigidbody>();
}

void Sword::OnCollisionEnter(const Collision& collision)
{
    if (released && owner) owner->OnSwordHit(collision);
}

void Sword::OnCollisionStay(const Collision& collision)
{
    if (released && owner) owner->OnSwordStay(collision);
}

Sword* Sword::GetSword(const Collider* collider)
{
    return collider ? collider->gameObject().GetComponentInParent<Sword>(true) : nullptr;
}

namespace {

bool IsBlade(const Collider* collider) { return collider && collider->GetComponent<SwordBlade>() != nullptr; }

// side is a blade of owner's sword and other belongs to no sword.
bool OwnBladeOnNonSword(const Collider* side, const Collider* other, const Player* owner)
{
    const Sword* sword = Sword::GetSword(side);
    return sword && sword->Owner() == owner && IsBlade(side) && !Sword::GetSword(other);
}

}  // namespace

bool Sword::IsDamageContact(const Collision& collision, const Player* owner)
{
    for (const ContactPoint& c : collision.contacts) {
        if (OwnBladeOnNonSword(c.thisCollider, c.otherCollider, owner) ||
            OwnBladeOnNonSword(c.otherCollider, c.thisCollider, owner))
            return true;
    }
    return false;
}

bool Sword::IsBladeContact(const Collision& collision)
{
    for (const ContactPoint& c : collision.contacts) {
        if (IsBlade(c.thisCollider) && IsBlade(c.otherCollider)) return true;
    }
    return false;
}
