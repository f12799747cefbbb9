/*
 * Finds every collider a ray enters and returns the hits from nearest to farthest. RaycastAll
 * turns its arguments into a finite segment and hands it to the broadphase, which calls back for
 * each body whose bounds may be crossed. The callback filters by layer, tests the body's colliders
 * one by one in their own space and appends to the caller's vector, which is sorted at the end.
 */
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// The broadphase finds the bodies whose bounds the ray crosses; each of their colliders is then
// tested exactly.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to, std::uint32_t layerMask, std::vector<RayHit>& hits)
        : from(from), to(to), layerMask(layerMask), hits(hits)
    {
        const btVector3 direction = (to - from).normalized();
        // A component of zero gets a huge inverse in place of a division by zero.
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        // The signs tell Bullet's box test which of the two bounds the ray meets first on each
        // axis.
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        // With a unit direction this is the segment's length: from the origin to (3, 0, 4) it is
        // 5.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // Returning true continues the search, so neither a filtered body nor a hit ends it. A
        // mask of 0 finds nothing.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* slot = static_cast<const BodySlot*>(object->getUserPointer());
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) {
            Test(*slot, *shape, object->getWorldTransform(), 0);
            return true;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            Test(*slot, *compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i), i);
        return true;
    }

    void Test(const BodySlot& slot, const btCollisionShape& shape, const btTransform& pose, int child)
    {
        // Moving the ray into the collider's space is rigid, so the fraction found there holds for
        // the world segment as well.
        const btTransform toLocal = pose.inverse();
        const std::optional<RayEntry> entry = RayEnter(shape, toLocal * from, toLocal * to);
        if (!entry) return;
        const auto& colliders = slot.shape.colliders;
        RayHit hit;
        hit.body = slot.id;
        // The child index doubles as the index into colliders; a shape without an entry there
        // reports collider 0.
        hit.collider = child < static_cast<int>(colliders.size()) ? colliders[static_cast<size_t>(child)] : 0;
        hit.point = FromBt(from.lerp(to, entry->fraction));
        hit.normal = FromBt((pose.getBasis() * entry->normal).normalized());
        // A fraction of 0.25 on a segment of length 40 gives a distance of 10.
        hit.distance = entry->fraction * (to - from).length();
        hits.push_back(hit);
    }

    btVector3 from, to;
    std::uint32_t layerMask;
    std::vector<RayHit>& hits;
};

}  // namespace

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RayHit>& hits,
                              std::uint32_t layerMask) const
{
    hits.clear();
    Vector3 unit = direction.normalized();
    // Written as a negated comparison so that a NaN distance is turned away too. The hits are
    // already cleared, so the caller sees an empty result.
    if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    btVector3 from = ToBt(origin);
    // The cap keeps an infinite distance from producing an infinite end point.
    btVector3 to = ToBt(origin + unit * std::min(maxDistance, 1e6f));
    RayCandidates candidates(from, to, layerMask, hits);
    impl->broadphase.rayTest(from, to, candidates);
    // Equal distances fall back to the collider id, so the order does not depend on how the
    // broadphase visited the bodies.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
}

}  // namespace Engine
