/*
 * Dresses a sword, drives its trail, and sorts contacts into damage and blade against blade.
 * ManualStart comes first, as it sets the owner that later contacts are credited to. After
 * OnRelease the sword has its own body and passes its collisions to that owner, whose handlers
 * call back into the static tests here.
 */
#include "fighters/Sword.h"

#include "engine/scene/FieldTable.h"
#include "engine/physics/scene/Collider.h"
#include "fighters/FighterLayers.h"
#include "fighters/Player.h"
#include "fighters/SwordBlade.h"

using namespace Engine;

void Sword::DescribeFields(FieldBuilder<Sword>& f)
{
    f.Field("tipTransform", &Sword::tipTransform)
        .Field("bladeRenderers", &Sword::bladeRenderers)
        .Field("bladeRootTransform", &Sword::bladeRootTransform)
        .Field("trajectory", &Sword::trajectory);
}

Vector3 Sword::TipPosition() const { return tipTransform ? tipTransform->transform().position() : transform().position(); }

void Sword::ManualStart(const std::shared_ptr<Material>& bladeMaterial, Player* newOwner)
{
    owner = newOwner;
    SetBladeMaterial(bladeMaterial);
    // The trail needs both ends of the blade. With no material given it takes the one the blade
    // already wears, so the two match.
    if (tipTransform && bladeRootTransform && trajectory)
        trajectory->ManualStart(bladeMaterial ? bladeMaterial : BladeMaterial(), tipTransform.get(),
                                bladeRootTransform.get());
}

std::shared_ptr<Material> Sword::BladeMaterial() const
{
    for (const Handle<MeshRenderer>& renderer : bladeRenderers) {
        if (!renderer) continue;
        // The match is on part of the name and minds capitals: "RedBlade" is found, "redblade" is
        // not.
        for (const std::shared_ptr<Material>& m : renderer->sharedMaterials())
            if (m && m->name.find("Blade") != std::string::npos) return m;
    }
    return nullptr;
}

void Sword::SetBladeMaterial(const std::shared_ptr<Material>& bladeMaterial)
{
    if (!bladeMaterial) return;
    for (const Handle<MeshRenderer>& renderer : bladeRenderers) {
        if (!renderer) continue;
        std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
        // Only the blade slots change; the other materials go back as they were. Slots are found
        // by the name of the material now in them, so a new material needs "Blade" in its name if
        // it is to be replaced later.
        for (std::shared_ptr<Material>& m : materials)
            if (m && m->name.find("Blade") != std::string::npos) m = bladeMaterial;
        renderer->SetSharedMaterials(std::move(materials));
    }
    if (trajectory) trajectory->SetMaterial(bladeMaterial);
}

void Sword::ManualUpdate(float deltaTime)
{
    if (trajectory) trajectory->ManualUpdate(deltaTime, tipTransform.get(), bladeRootTransform.get());
}

void Sword::OnRelease()
{
    released = true;
    // A second call finds the body already there and only assigns the layers again.
    if (!rigidbody) rigidbody = gameObject().AddComponent<Rigidbody>();
    if (owner) FighterLayers::AssignDroppedSword(*rigidbody, owner->Index());
}

void Sword::OnCollisionEnter(const Collision& collision)
{
    // The owner is kept after release, so a dropped blade can still do damage in its name.
    if (released && owner) owner->OnSwordHit(collision);
}

void Sword::OnCollisionStay(const Collision& collision)
{
    if (released && owner) owner->OnSwordStay(collision);
}

Sword* Sword::GetSword(const Collider* collider)
{
    // Looks up through the parents, so a collider on a child object still leads to its sword.
    return collider ? collider->gameObject().GetComponentInParent<Sword>(true) : nullptr;
}

namespace {

// The mark must be on the collider's own object; other colliders of the sword, such as a hilt
// without it, are not blade.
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
        // The sword may be on either side of a contact, so both orders are tried. One fitting
        // point is enough for the whole collision.
        if (OwnBladeOnNonSword(c.thisCollider, c.otherCollider, owner) ||
            OwnBladeOnNonSword(c.otherCollider, c.thisCollider, owner))
            return true;
    }
    return false;
}

// Owners are not compared. A blade on another sword's unmarked part passes neither this test nor
// the damage test.
bool Sword::IsBladeContact(const Collision& collision)
{
    for (const ContactPoint& c : collision.contacts) {
        if (IsBlade(c.thisCollider) && IsBlade(c.otherCollider)) return true;
    }
    return false;
}

