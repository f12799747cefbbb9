#pragma once
// The root of a sword template: tip, blade root, the renderers whose "Blade" materials take the
// chosen blade colour, an optional trail, and, once let go, its own rigid body whose contacts it
// forwards to the fighter that held it.

#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "fighters/SwordTrajectory.h"

#include <memory>
#include <vector>

class Player;

class Sword final : public Engine::Component, public Engine::CollisionHandler {
public:
    Engine::Handle<Engine::SceneObject> tipTransform;
    std::vector<Engine::Handle<Engine::MeshRenderer>> bladeRenderers;
    Engine::Handle<Engine::SceneObject> bladeRootTransform;
    Engine::Handle<SwordTrajectory> trajectory;
    static void DescribeFields(Engine::FieldBuilder<Sword>& f);

    Engine::Vector3 TipPosition() const;
    Player* Owner() const { return owner.get(); }
    bool Released() const { return released; }
    Engine::Rigidbody* Body() const { return rigidbody.get(); }

    // owner is null for display swords. A null material keeps the current one.
    void ManualStart(const std::shared_ptr<Engine::Material>& bladeMaterial, Player* owner);
    void SetBladeMaterial(const std::shared_ptr<Engine::Material>& bladeMaterial);
    // The first material named "…Blade…" on the blade renderers; null when there is none.
    std::shared_ptr<Engine::Material> BladeMaterial() const;
    // Every frame: the trail.
    void ManualUpdate(float deltaTime);
    // Gives the sword its own rigid body (once), so it falls and collides on its own.
    void OnRelease();

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

    // Only the blade of owner's own sword touching something that is not a sword.
    static bool IsDamageContact(const Engine::Collision& collision, const Player* owner);
    // Blade against blade.
    static bool IsBladeContact(const Engine::Collision& collision);
    static Sword* GetSword(const Engine::Collider* collider);

private:
    Engine::Handle<Engine::Rigidbody> rigidbody;
    Engine::Handle<Player> owner;
    bool released = false;
};
