/*
 * Builds the fighters in the process-wide scene and physics world, then drives them one fixed step
 * at a time. The constructor resets physics, creates all objects and bodies, and only then links
 * them with joints through their body ids. Step turns the shared drive goals into accelerations
 * from the current body state and runs the simulation, which reports touches to the contact
 * handlers. Because the state is global, only one SceneFighters may exist at a time, and its
 * destructor clears both scene and physics.
 */
#pragma once
// The two ragdolls of Ragdolls.h as scene objects: a Rigidbody and box colliders per part (the
// blade on a child object of the sword hand), a contact handler on every part, driven through
// the Rigidbody API and stepped with Physics::Simulate. Against OurFighters it shows what the
// scene layer adds: syncing, writing poses back and delivering contacts.

#include "Ragdolls.h"

#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace PhysicsBench {

// Adds up contact points on the first touch and on the steps it lasts, so a contact of 4 points
// reported over 10 steps adds 40. This gives the delivery path a handler that reads the contact
// list.
struct ContactCounter final : Engine::Component, Engine::CollisionHandler {
    long points = 0;
    void OnCollisionEnter(const Engine::Collision& c) override { points += static_cast<long>(c.contacts.size()); }
    void OnCollisionStay(const Engine::Collision& c) override { points += static_cast<long>(c.contacts.size()); }
};

struct SceneFighters {
    std::vector<Engine::Rigidbody*> bodies;  // 13 per fighter

    explicit SceneFighters(int substeps)
    {
        using namespace Engine;
        PhysicsWorld::Settings settings;
        settings.substeps = substeps;
        // Must come before any object is created, since this is where the world gets its substep
        // count.
        Physics::Reset(settings);
        SceneObject* ground = SceneObject::Create("Ground");
        ground->transform().SetPosition({0, -1, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 2, 40};
        for (int f = 0; f < 2; ++f) {
            std::vector<Part> parts = FighterParts();
            for (size_t i = 0; i < parts.size(); ++i) {
                SceneObject* part = SceneObject::Create("Part");
                part->transform().SetPosition(Place(parts[i].position, f));
                part->AddComponent<BoxCollider>()->size = parts[i].size;
                if (static_cast<int>(i) == SwordHand) {
                    // The blade object has a collider but no Rigidbody of its own, so it belongs
                    // to the hand's body above it in the hierarchy.
                    SceneObject* blade = SceneObject::Create("Blade", &part->transform());
                    blade->transform().SetLocalPosition(BladeOffset);
                    blade->AddComponent<BoxCollider>()->size = BladeSize;
                }
                part->AddComponent<ContactCounter>();
                // Added in part order without the ground, so the indices match the layout of
                // FighterParts() shifted by 13 for fighter 1.
                bodies.push_back(part->AddComponent<Rigidbody>());
                bodies.back()->mass = parts[i].mass;
            }
        }
        for (int f = 0; f < 2; ++f) {
            std::vector<Part> parts = FighterParts();
            const size_t first = static_cast<size_t>(f) * parts.size();
            for (size_t i = 0; i < parts.size(); ++i) {
                // Set before the joint check, because the pelvis has no joint and would otherwise
                // be skipped.
                bodies[first + i]->SetMaxAngularVelocity(100);
                if (parts[i].joint == Joint::None) continue;
                JointSettings j;
                j.type = parts[i].joint == Joint::Cone ? JointType::ConeTwist : JointType::Hinge;
                j.body = bodies[first + i]->bodyId();
                // Parent indices count within one fighter: fighter 1's head has parent 1, which is
                // bodies[14].
                j.connectedBody = bodies[first + static_cast<size_t>(parts[i].parent)]->bodyId();
                j.anchor = Mirror(parts[i].anchor, f);
                Physics::World().AddJoint(j);
            }
        }
    }
    ~SceneFighters()
    {
        // Tears down in the reverse of the build order: first the scene objects, then the physics
        // world their bodies were made in.
        Engine::SceneManager::Reset();
        Engine::Physics::Reset();
    }
    // A copy would share the same global scene, and the first destructor to run would clear it
    // under the other.
    SceneFighters(const SceneFighters&) = delete;
    SceneFighters& operator=(const SceneFighters&) = delete;

    void Step(int step)
    {
        for (int f = 0; f < 2; ++f) {
            Drive d = DriveAt(step, f);
            Engine::Rigidbody& pelvis = *bodies[static_cast<size_t>(f * 13)];
            Engine::Rigidbody& hand = *bodies[static_cast<size_t>(f * 13 + SwordHand)];
            // The accelerations have to be added before Simulate() so that this step uses them,
            // and both are computed from the state the last step left.
            pelvis.AddAcceleration(PdAcceleration(d.pelvisGoal, pelvis.position(), pelvis.velocity()));
            hand.AddAcceleration(PdAcceleration(d.handGoal, hand.position(), hand.velocity()));
        }
        Engine::Physics::Simulate();
    }
};

}  // namespace PhysicsBench
