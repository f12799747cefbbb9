/*
 * Sets up a duel that stands still, so that code working on LocusFighter can be tested with known
 * positions and real colliders. CapsuleFighter builds its body from a table of capsules and
 * answers the interface from values stored at construction. CapsuleDuel resets the world, builds
 * both fighters, makes each the other's opponent and adds a camera whose projection turns world
 * points into screen points. The fighters point to scene objects without owning them, so they may
 * be used only until the next world reset.
 */
#pragma once
// Two ragdoll-like fighters made of kinematic capsules, a held sword each, facing each other
// across x = 0 on the plane z = 0, and the drawing camera ten units in front of them.

#include "arena/locus/LocusFighter.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class CapsuleFighter final : public LocusFighter {
public:
    // Body parts as (local centre, radius, height) capsules about the feet at x.
    CapsuleFighter(const std::string& name, float x, bool facesRight) : toRight(facesRight)
    {
        root = Engine::SceneObject::Create(name);
        root->transform().SetPosition({x, 0, 0});
        // Mirrors only the hand and the sword; the body parts are laid out the same way for both
        // fighters.
        const float side = facesRight ? 1.0f : -1.0f;
        struct Part {
            const char* name;
            Engine::Vector3 center;
            float radius, height;
        };
        const Part parts[] = {
            {"Pelvis", {0, 1.0f, 0}, 0.18f, 0.4f},      {"Torso", {0, 1.4f, 0}, 0.22f, 0.6f},
            {"Head", {0, 1.9f, 0}, 0.14f, 0.3f},        {"UpperLegL", {-0.1f, 0.7f, 0}, 0.09f, 0.45f},
            {"LowerLegL", {-0.1f, 0.25f, 0}, 0.08f, 0.45f}, {"UpperLegR", {0.1f, 0.7f, 0}, 0.09f, 0.45f},
            {"LowerLegR", {0.1f, 0.25f, 0}, 0.08f, 0.45f},  {"UpperArmL", {-0.3f, 1.45f, 0}, 0.07f, 0.35f},
            {"LowerArmL", {-0.3f, 1.15f, 0}, 0.06f, 0.35f}, {"UpperArmR", {0.3f, 1.45f, 0}, 0.07f, 0.35f},
            {"LowerArmR", {0.3f, 1.15f, 0}, 0.06f, 0.35f},
        };
        for (const Part& p : parts) AddPart(p.name, p.center, p.radius, p.height);
        // The sword hand in front of the body, the blade pointing at the opponent.
        Engine::Rigidbody* hand = AddPart("Hand", {0.35f * side, 1.2f, 0}, 0.05f, 0.1f);
        // The sword hangs on the hand and gets a collider but no rigidbody of its own, so it never
        // appears in bodies.
        sword = Engine::SceneObject::Create("Sword", &hand->transform());
        // The box is 0.8 long and centred 0.4 from the hand, so it runs from the hand to the tip.
        // For a fighter at x = -0.8 facing right, the hand is at -0.45 and the tip at 0.35; the
        // enemy's are the mirror image, so the blades overlap around x = 0.
        sword->transform().SetLocalPosition({0.4f * side, 0, 0});
        sword->AddComponent<Engine::BoxCollider>()->size = {0.8f, 0.02f, 0.04f};
        // Copies taken once: moving the hand or the sword later does not change them, so a test
        // that moves the blade has to set both points too.
        handPosition = hand->transform().position();
        tipPosition = handPosition + Engine::Vector3(0.8f * side, 0, 0);
    }

    Engine::Vector3 SwordHandPosition() const override { return handPosition; }
    Engine::Vector3 SwordTipPosition() const override { return tipPosition; }
    Engine::SceneObject* SwordObject() const override { return sword; }
    bool ToRight() const override { return toRight; }
    // False for a null body and for a fighter without an opponent. The other fighter's hand counts
    // as body, since it is made by AddPart like the rest.
    bool IsOpponentBody(const Engine::Rigidbody* body) const override { return body && opponent && opponent->Owns(body); }

    bool Owns(const Engine::Rigidbody* body) const { return std::find(bodies.begin(), bodies.end(), body) != bodies.end(); }
    Engine::SceneObject* Part(const std::string& name) const { return root->Find(name); }

    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* sword = nullptr;
    std::vector<Engine::Rigidbody*> bodies;
    Engine::Vector3 handPosition;
    Engine::Vector3 tipPosition;
    bool toRight = true;
    // Not owned, and null until both fighters exist; CapsuleDuel links them afterwards.
    const CapsuleFighter* opponent = nullptr;

private:
    Engine::Rigidbody* AddPart(const char* name, Engine::Vector3 center, float radius, float height)
    {
        Engine::SceneObject* part = Engine::SceneObject::Create(name, &root->transform());
        part->transform().SetLocalPosition(center);
        auto* body = part->AddComponent<Engine::Rigidbody>();
        // Kinematic and without gravity, so the parts stay where they were put when physics steps.
        body->isKinematic = true;
        body->useGravity = false;
        auto* capsule = part->AddComponent<Engine::CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        bodies.push_back(body);
        return body;
    }
};

// The hero on the left facing right, the enemy on the right facing left, in a fresh scene.
struct CapsuleDuel {
    static constexpr uint32_t kSeed = 1;

    CapsuleDuel()
    {
        // Must come before anything is created, as it would take new objects away with the old
        // ones.
        Engine::World::Reset(kSeed);
        hero = std::make_unique<CapsuleFighter>("Hero", -0.8f, true);
        enemy = std::make_unique<CapsuleFighter>("Enemy", 0.8f, false);
        hero->opponent = enemy.get();
        enemy->opponent = hero.get();
        Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
        // At the height of the sword hands, 1.2, so both blades lie level with the camera.
        eye->transform().SetPosition({0, 1.2f, -10});
        camera = eye->AddComponent<Engine::Camera>();
        camera->fieldOfView = 30.0f;
        camera->farClipPlane = 100.0f;
        // Taken after the lens values are set and kept as a copy: changing the camera later does
        // not alter what Screen returns.
        projection = camera->projection();
    }
    // Runs before the two fighters are freed. Their pointers are stale by then, but destroying a
    // fighter does not follow them.
    ~CapsuleDuel() { Engine::World::Reset(kSeed); }

    // The screen point of a world point.
    Engine::Vector2 Screen(Engine::Vector3 world) const { return Engine::Vector2(projection.WorldToScreenPoint(world)); }

    Engine::Camera* camera = nullptr;
    Engine::CameraProjection projection;
    std::unique_ptr<CapsuleFighter> hero;
    std::unique_ptr<CapsuleFighter> enemy;
};
