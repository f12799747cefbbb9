#pragma once
// Private: turns collider descriptions into a shape centred on its centre of mass: the collider
// itself when there is one, else a compound.

#include "engine/physics/PhysicsTypes.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <memory>
#include <span>
#include <vector>

namespace Engine::PhysicsDetail {

struct BuiltShape {
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<ColliderId> colliders;  // per compound child index
    std::unique_ptr<btCollisionShape> shape;  // the lone collider, a compound, or an empty shape
    btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object frame
    btVector3 inertia{0, 0, 0};                           // principal moments per unit mass
};

// Mass is spread over the children by volume; inertia uses the parallel axis rule per child.
BuiltShape BuildShape(std::span<const ShapeSettings> shapes);

}  // namespace Engine::PhysicsDetail
