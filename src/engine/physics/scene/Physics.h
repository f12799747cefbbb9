#pragma once
// The physics world of the loaded scenes: keeps rigid bodies and colliders in step with their
// scene objects and hands collision reports to the components that implement CollisionHandler.

#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for static colliders
};

class Physics {
public:
    static PhysicsWorld& World();
    // One fixed step: bring bodies in line with the scene, step, write poses, report contacts.
    static void Simulate();
    static void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                           std::uint32_t layerMask = 0xffffffffu);
    // A fresh world (tests, scene reloads).
    static void Reset(const PhysicsWorld::Settings& settings = {});

private:
    friend class Collider;
    friend class Rigidbody;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void Register(Rigidbody& body);
    static void Unregister(Rigidbody& body);
    static void MarkDirty();
    // Every body in line with its transform (rebuilding first when the scene changed).
    static void Sync();
    // Only this body, unless the scene changed or the poses of the last step are not settled yet.
    static void Sync(const Rigidbody& body);
    static void Rebuild();
};

}  // namespace Engine
