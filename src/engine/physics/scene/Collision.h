#pragma once
// What components on a rigid body's object (or a static collider's object) hear about contacts.

#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;
};

// One collider pair in one fixed step, seen from one side. Pointers are valid during the call.
struct Collision {
    Rigidbody* rigidbody = nullptr;  // the other body; null for a static collider
    Collider* collider = nullptr;    // the other collider
    Vector3 relativeVelocity;        // this body's approach velocity minus the other's
    std::vector<ContactPoint> contacts;  // empty on exit
};

// Implemented by components that want collision reports.
class CollisionHandler {
public:
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    ~CollisionHandler() = default;
};

}  // namespace Engine
