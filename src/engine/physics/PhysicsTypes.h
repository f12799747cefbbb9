#pragma once
// Plain records exchanged with PhysicsWorld. No Bullet types: the world keeps those private.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <limits>

namespace Engine {

// Handles into one PhysicsWorld; 0 means none. Ids are never reused within a world.
using BodyId = std::uint32_t;
using JointId = std::uint32_t;
// Chosen by the caller, stable across compound rebuilds; 0 is reserved.
using ColliderId = std::uint32_t;

enum class ShapeType { Box, Sphere, Capsule };

// One collider of a body's compound, posed in the body object's frame (not its centre of mass).
struct ShapeSettings {
    ShapeType type = ShapeType::Box;
    ColliderId collider = 0;
    Vector3 size{1, 1, 1};  // box: full extents
    float radius = 0.5f;     // sphere and capsule
    float height = 2.0f;     // capsule: end to end, caps included, along the local axis below
    int direction = 1;       // capsule axis: 0 x, 1 y, 2 z
    Vector3 position;
    Quaternion rotation;
};

enum class BodyType { Static, Dynamic, Kinematic };

struct BodySettings {
    BodyType type = BodyType::Dynamic;
    Vector3 position;  // the object's pose; the centre of mass is found from the shapes
    Quaternion rotation;
    float mass = 1.0f;
    float drag = 0.0f;            // linear velocity decays as exp(-drag * t)
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;  // rad/s, enforced after every substep
    // Metres: how strongly rolling (and spinning) on a contact is resisted; 0 lets a ball roll on.
    float rollingFriction = 0.0f;
    bool useGravity = true;
    int layer = 0;  // 0..31
    // Bodies of one owner (a fighter) share a non-zero group. A body that ignores its group (a
    // sword hand) meets none of the group's other bodies, which still meet each other.
    int group = 0;
    bool ignoresOwnGroup = false;
    // Also sweep the colliders from their pose at the start of each fixed step to the end, so
    // a thin fast body reports what it passed through between substeps.
    bool continuousCollision = false;
};

enum class JointType { Fixed, Hinge, ConeTwist, SixDof };

// Anchor and axes are given in the body object's frame; the connected side is taken from the
// poses at creation, so the current pose is the joint's rest pose.
struct JointSettings {
    JointType type = JointType::ConeTwist;
    BodyId body = 0;
    BodyId connectedBody = 0;  // 0: joined to the world
    Vector3 anchor;
    Vector3 axis{1, 0, 0};           // hinge axis, twist axis, 6-dof x axis
    Vector3 secondaryAxis{0, 1, 0};  // 6-dof y axis, first swing axis of the cone
    // Degrees. Hinge: low/high about axis. Cone: swing1 about axis × secondaryAxis, swing2 about
    // secondaryAxis, twist ±twistLimit about axis. 6-dof: angularLower/Upper per axis (y within ±90).
    float lowLimit = -180.0f;
    float highLimit = 180.0f;
    float swing1Limit = 45.0f;
    float swing2Limit = 45.0f;
    float twistLimit = 45.0f;
    Vector3 angularLower{-45, -45, -45};
    Vector3 angularUpper{45, 45, 45};
    // Newtons and newton-metres; 0 breaks at the next step, infinity never.
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;  // whether the joined bodies collide with each other
    // Metres. When the anchors end a substep farther apart than this, the bodies are moved until
    // they meet (the solver alone lets a fast limb drift apart along its swing). Infinity leaves
    // the joint to the solver.
    float projectionDistance = std::numeric_limits<float>::infinity();
};

struct BodyBounds {
    Vector3 min, max;
};

enum class ContactPhase { Begin, Stay, End };

struct ContactPointData {
    Vector3 point;
    Vector3 normal;  // from collider B towards collider A
    float separation = 0.0f;
};

// One collider pair's report for one fixed step. Colliders are ordered: colliderA < colliderB.
struct ContactReport {
    ContactPhase phase = ContactPhase::Begin;
    BodyId bodyA = 0;
    BodyId bodyB = 0;
    ColliderId colliderA = 0;
    ColliderId colliderB = 0;
    Vector3 relativeVelocity;  // velocity of A minus velocity of B before the first touching substep
    int firstPoint = 0;        // into PhysicsWorld::ContactPoints(); End reports have no points
    int pointCount = 0;
};

struct RayHit {
    BodyId body = 0;
    ColliderId collider = 0;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace Engine
