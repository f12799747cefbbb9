#include "engine/physics/BulletConvert.h"
#include "engine/physics/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Where a swept shape can be: its origin moves on a straight line and it turns about that origin,
// so it stays within its bounding radius of the line. Bullet picks the candidates by the swept
// shape's bounds with the whole turn added on every side, which for a swinging blade takes in most
// of the other fighter; each candidate then costs a time-of-impact search. A candidate whose own
// bounding sphere stays clear of this capsule cannot be touched and is skipped.
struct SweptSphere {
    SweptSphere(const btCollisionShape& shape, const btTransform& from, const btTransform& to)
        : start(from.getOrigin()), end(to.getOrigin())
    {
        btVector3 centre;
        shape.getBoundingSphere(centre, radius);
        radius += centre.length();
    }

    bool MayTouch(const btCollisionObject& other) const
    {
        btVector3 centre;
        btScalar otherRadius;
        other.getCollisionShape()->getBoundingSphere(centre, otherRadius);
        centre = other.getWorldTransform() * centre;
        // Slack for the contact tolerance of the time-of-impact search.
        const btScalar reach = radius + otherRadius + 0.01f;
        return DistanceToPath2(centre) <= reach * reach;
    }

    btScalar DistanceToPath2(const btVector3& p) const
    {
        const btVector3 path = end - start;
        const btScalar length2 = path.length2();
        const btScalar t = length2 > 0 ? btClamped((p - start).dot(path) / length2, btScalar(0), btScalar(1)) : 0;
        return (start + path * t - p).length2();
    }

    btVector3 start, end;
    btScalar radius = 0;
};

// Collects every collider a swept shape enters, with the same filters as the body's own contacts.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(BodySlot& self, int selfChild, const SweptSphere& reach, ContactTracker& contacts, int substep)
        : self(self), selfChild(selfChild), reach(reach), contacts(contacts), substep(substep)
    {
        m_collisionFilterGroup = self.body->getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.body->getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Not itself, not a body it is jointed to without collision, not one its group rule keeps off.
        const auto* slot = static_cast<const BodySlot*>(other->getUserPointer());
        return other != self.body.get() && self.body->checkCollideWith(other) &&
               (!slot || GroupsMeet(self.settings, slot->settings)) && reach.MayTouch(*other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // Touching at the start is the substeps' business; an overlap they let go of is over.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        const auto* other = static_cast<const BodySlot*>(result.m_hitCollisionObject->getUserPointer());
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        contacts.AddSweptTouch(self, selfChild, *other, child, FromBt(result.m_hitPointLocal), FromBt(normal.normalized()),
                               substep);
        return m_closestHitFraction;  // stays 1: keep collecting
    }

    BodySlot& self;
    int selfChild;
    const SweptSphere& reach;
    ContactTracker& contacts;
    int substep;
};

// Discrete substeps cover a collider's whole path when it moves less than its own thickness per
// substep; only a faster one needs the sweep.
bool OutrunsSubsteps(const btCollisionShape& shape, const btTransform& from, const btTransform& to, int substeps)
{
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 extent = max - min;
    const btScalar thickness = extent[extent.minAxis()];
    const btScalar radius = extent.length() * 0.5f;
    const btScalar angle = from.getRotation().angleShortestPath(to.getRotation());
    const btScalar travel = (to.getOrigin() - from.getOrigin()).length() + angle * radius;
    return travel > thickness * static_cast<btScalar>(substeps);
}

}  // namespace

void PhysicsWorld::Impl::SweepContinuousBodies()
{
    const int lastSubstep = settings.substeps - 1;
    for (BodySlot* slot : liveBodies) {
        if (!slot->settings.continuousCollision || slot->shape.colliders.empty()) continue;
        const btTransform& from = slot->transformBeforeStep;
        const btTransform& to = slot->body->getWorldTransform();
        const btCollisionShape* shape = slot->body->getCollisionShape();
        const auto sweep = [&](const btCollisionShape& child, int index, const btTransform& local) {
            const btTransform childFrom = from * local, childTo = to * local;
            if (!OutrunsSubsteps(child, childFrom, childTo, settings.substeps)) return;
            const SweptSphere reach(child, childFrom, childTo);
            SweepCallback callback(*slot, index, reach, contacts, lastSubstep);
            world.convexSweepTest(static_cast<const btConvexShape*>(&child), childFrom, childTo, callback);
        };
        if (!shape->isCompound()) {
            sweep(*shape, -1, btTransform::getIdentity());
            continue;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            sweep(*compound->getChildShape(i), i, compound->getChildTransform(i));
    }
}

}  // namespace Engine
