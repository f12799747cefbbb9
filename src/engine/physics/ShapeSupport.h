#pragma once
// Private: the farthest point of a collider in a direction, for exact bounds and depths (Bullet's
// own boxes around a turned capsule or compound child are loose).

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <algorithm>

namespace Engine::PhysicsDetail {

// A compound's child (clamped to the ones it has) or the shape itself, with its world pose.
inline const btCollisionShape& ChildShape(const btCollisionShape& shape, int child, btTransform& pose)
{
    if (!shape.isCompound()) return shape;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    const int index = std::clamp(child, 0, compound.getNumChildShapes() - 1);
    pose = pose * compound.getChildTransform(index);
    return *compound.getChildShape(index);
}

// World point of a convex shape at pose farthest along direction; the pose's origin for others.
inline btVector3 SupportPoint(const btCollisionShape& shape, const btTransform& pose, const btVector3& direction)
{
    if (!shape.isConvex()) return pose.getOrigin();
    const auto& convex = static_cast<const btConvexShape&>(shape);
    return pose * convex.localGetSupportingVertex(pose.getBasis().transpose() * direction);
}

}  // namespace Engine::PhysicsDetail
