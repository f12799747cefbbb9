#pragma once
// Two 13-part ragdoll-like fighters with swords, described once and built either through our
// PhysicsWorld or straight on Bullet, so the two step costs compare like for like.

#include "engine/math/Vector3.h"

#include <cmath>
#include <vector>

namespace PhysicsBench {

enum class Joint { None, Cone, Hinge };

struct Part {
    Engine::Vector3 position;  // of fighter 0; fighter 1 is mirrored in x
    Engine::Vector3 size;      // box
    float mass;
    int parent;  // -1: none
    Joint joint;
    Engine::Vector3 anchor;  // in the part's frame
};

// pelvis, chest, head, right upper arm, forearm, hand (with the sword), left ditto, legs, feet.
inline std::vector<Part> FighterParts()
{
    using Engine::Vector3;
    return {
        {{0, 1.0f, 0}, {0.3f, 0.2f, 0.2f}, 10, -1, Joint::None, {}},
        {{0, 1.35f, 0}, {0.35f, 0.4f, 0.2f}, 15, 0, Joint::Cone, {0, -0.2f, 0}},
        {{0, 1.7f, 0}, {0.2f, 0.22f, 0.2f}, 5, 1, Joint::Cone, {0, -0.12f, 0}},
        {{0.3f, 1.45f, 0}, {0.25f, 0.08f, 0.08f}, 2.5f, 1, Joint::Cone, {-0.13f, 0, 0}},
        {{0.55f, 1.45f, 0}, {0.25f, 0.07f, 0.07f}, 1.5f, 3, Joint::Hinge, {-0.13f, 0, 0}},
        {{0.75f, 1.45f, 0}, {0.1f, 0.06f, 0.08f}, 1.0f, 4, Joint::Cone, {-0.06f, 0, 0}},
        {{-0.3f, 1.45f, 0}, {0.25f, 0.08f, 0.08f}, 2.5f, 1, Joint::Cone, {0.13f, 0, 0}},
        {{-0.55f, 1.45f, 0}, {0.25f, 0.07f, 0.07f}, 1.5f, 6, Joint::Hinge, {0.13f, 0, 0}},
        {{-0.75f, 1.45f, 0}, {0.1f, 0.06f, 0.08f}, 1.0f, 7, Joint::Cone, {0.06f, 0, 0}},
        {{0.1f, 0.5f, 0}, {0.12f, 0.75f, 0.12f}, 8, 0, Joint::Cone, {0, 0.38f, 0}},
        {{-0.1f, 0.5f, 0}, {0.12f, 0.75f, 0.12f}, 8, 0, Joint::Cone, {0, 0.38f, 0}},
        {{0.1f, 0.05f, 0.05f}, {0.1f, 0.08f, 0.22f}, 1, 9, Joint::Hinge, {0, 0.05f, -0.05f}},
        {{-0.1f, 0.05f, 0.05f}, {0.1f, 0.08f, 0.22f}, 1, 10, Joint::Hinge, {0, 0.05f, -0.05f}},
    };
}

constexpr int SwordHand = 5;
// The blade, as a second child of the sword hand, in the hand's frame.
constexpr Engine::Vector3 BladeSize{0.02f, 0.05f, 1.2f};
constexpr Engine::Vector3 BladeOffset{0, 0, 0.6f};

// Fighter 1 faces fighter 0: mirrored in x.
inline Engine::Vector3 Mirror(Engine::Vector3 v, int fighter) { return fighter == 0 ? v : Engine::Vector3(-v.x, v.y, v.z); }
inline Engine::Vector3 Place(Engine::Vector3 p, int fighter) { return Mirror(p, fighter) + Engine::Vector3(fighter == 0 ? -0.8f : 0.8f, 0, 0); }

// What both builds do every fixed step: hold the pelvis up and swing the sword hand on a circle.
struct Drive {
    Engine::Vector3 pelvisGoal;
    Engine::Vector3 handGoal;
};
inline Drive DriveAt(int step, int fighter)
{
    float t = static_cast<float>(step) * 0.02f * 6.0f + static_cast<float>(fighter);
    Engine::Vector3 centre = Place({0.6f, 1.4f, 0.3f}, fighter);
    return {Place({0, 1.0f, 0}, fighter), centre + Engine::Vector3(0, 0.5f * std::sin(t), 0.5f * std::cos(t))};
}
inline Engine::Vector3 PdAcceleration(Engine::Vector3 goal, Engine::Vector3 position, Engine::Vector3 velocity)
{
    return (goal - position) * 1000.0f - velocity * 60.0f;
}

}  // namespace PhysicsBench
