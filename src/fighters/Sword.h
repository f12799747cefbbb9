#pragma once
// The root of a sword template: tip, blade root, and, once let go, its own rigid body whose
// contacts it forwards to the fighter that held it.

#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class Player;

class Sword final : public Engine::Component, public Engine::CollisionHandler {
public:
    Engine::Handle<Engine::SceneObject> tipTransform;
    Engine::Handle<Engine::SceneObject> bladeRootTransform;
    static void DescribeFields(Engine::FieldBuilder<Sword>& f);

    Engine::Vector3 TipPosition() const;
    Player* Owner() const { return owner.get(); }
    bool Released() const { return released; }
    Engine::Rigidbody* Body() const { return rigidbody.get(); }

    void ManualStart(Player* owner);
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
