#pragma once
// The hand body that carries the sword. While held, the sword's colliders belong to this body,
// so the hand hears the blade's and hilt's contacts and passes them to its fighter.

#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class Player;

class SwordHand final : public Engine::Component, public Engine::CollisionHandler {
public:
    Engine::Handle<Engine::Rigidbody> rigidbody;
    static void DescribeFields(Engine::FieldBuilder<SwordHand>& f);

    bool HasSword() const { return hasSword; }
    Engine::Rigidbody* Rigidbody() const { return rigidbody.get(); }

    void ManualStart(Player* player);
    void ReleaseSword() { hasSword = false; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

private:
    Engine::Handle<Player> player;
    bool hasSword = false;
};
