#include "engine/physics/BulletConvert.h"
#include "engine/physics/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAabbUtil2.h>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// A collider as a line segment and the radius about it that holds the whole collider: a box along
// its longest axis, a capsule along its own, a sphere as a point; anything else as its bounds.
struct Core {
    btVector3 a, b;
    btScalar radius;
};

Core CoreOf(const btCollisionShape& shape, const btTransform& pose)
{
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const int k = h.maxAxis();
        btVector3 axis(0, 0, 0);
        axis[k] = h[k];
        const btScalar i = h[(k + 1) % 3], j = h[(k + 2) % 3];
        return {pose * -axis, pose * axis, btSqrt(i * i + j * j)};
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        return {pose * -axis, pose * axis, capsule.getRadius()};
    }
    case SPHERE_SHAPE_PROXYTYPE:
        return {pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()};
    default: {
        btVector3 min, max;
        shape.getAabb(pose, min, max);
        const btVector3 centre = (min + max) * 0.5f;
        return {centre, centre, (max - min).length() * 0.5f};
    }
    }
}

// Squared distance between segments p0-p1 and q0-q1.
btScalar SegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1)
{
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
    if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > 0 ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p0 + d1 * s - (q0 + d2 * t)).length2();
}

// Where a swept collider can be: Bullet's sweep moves its origin on a straight line and turns it
// about that origin, so it stays within its bounding radius of the line. Bullet itself picks the
// candidates by the collider's bounds with the whole turn added on every side, which for a swinging
// blade takes in most of the other fighter and every collider of a compound, and each of them then
// costs a time-of-impact search. Only colliders that come within this reach are searched.
struct Reach {
    Reach(const btCollisionShape& shape, const btTransform& from, const btTransform& to)
        : start(from.getOrigin()), end(to.getOrigin())
    {
        btVector3 centre;
        shape.getBoundingSphere(centre, radius);
        // Slack for the contact tolerance of the time-of-impact search.
        radius += centre.length() + 0.01f;
        const btVector3 r(radius, radius, radius);
        min = start;
        min.setMin(end);
        max = start;
        max.setMax(end);
        min -= r;
        max += r;
    }

    bool MayTouch(const btCollisionShape& shape, const btTransform& pose) const
    {
        btVector3 shapeMin, shapeMax;
        shape.getAabb(pose, shapeMin, shapeMax);
        if (!TestAabbAgainstAabb2(min, max, shapeMin, shapeMax)) return false;
        const Core core = CoreOf(shape, pose);
        const btScalar within = radius + core.radius;
        return SegmentDistance2(start, end, core.a, core.b) <= within * within;
    }

    btVector3 start, end, min, max;
    btScalar radius = 0;
};

// Every object whose broadphase bounds meet the reach's.
struct CandidateCollector : btBroadphaseAabbCallback {
    explicit CandidateCollector(std::vector<btCollisionObject*>& out) : out(out) { out.clear(); }
    bool process(const btBroadphaseProxy* proxy) override
    {
        out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<btCollisionObject*>& out;
};

// Collects every collider a swept shape enters.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(BodySlot& self, int selfChild, ContactTracker& contacts, int substep)
        : self(self), selfChild(selfChild), contacts(contacts), substep(substep)
    {
        m_collisionFilterGroup = self.body->getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.body->getBroadphaseHandle()->m_collisionFilterMask;
    }

    // The same filters as the body's own contacts.
    bool Meets(btCollisionObject& other) const
    {
        if (!needsCollision(other.getBroadphaseHandle())) return false;
        // Not itself, not a body it is jointed to without collision, not one its group rule keeps off.
        const auto* slot = static_cast<const BodySlot*>(other.getUserPointer());
        return &other != self.body.get() && self.body->checkCollideWith(&other) &&
               (!slot || GroupsMeet(self.settings, slot->settings));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // Touching at the start is the substeps' business; an overlap they let go of is over.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        const auto* other = static_cast<const BodySlot*>(result.m_hitCollisionObject->getUserPointer());
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        contacts.AddSweptTouch(self, selfChild, *other, otherChild, FromBt(result.m_hitPointLocal), FromBt(normal.normalized()),
                               substep);
        return m_closestHitFraction;  // stays 1: keep collecting
    }

    BodySlot& self;
    int selfChild;
    int otherChild = -1;  // the compound child being searched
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

// Bullet's time-of-impact search of one swept convex shape against each collider of other in reach.
void SweepAgainst(const btConvexShape& cast, const btTransform& from, const btTransform& to, const Reach& reach,
                  btCollisionObject& other, SweepCallback& callback)
{
    const btCollisionShape& shape = *other.getCollisionShape();
    const btTransform& pose = other.getWorldTransform();
    // A pair the substeps saw touching keeps their report; the search could add nothing.
    const BodySlot& otherSlot = *static_cast<const BodySlot*>(other.getUserPointer());
    if (!shape.isCompound()) {
        if (!reach.MayTouch(shape, pose) || callback.contacts.Touched(callback.self, callback.selfChild, otherSlot, -1)) return;
        callback.otherChild = -1;
        btCollisionWorld::objectQuerySingle(&cast, from, to, &other, &shape, pose, callback, 0);
        return;
    }
    const btCollisionObjectWrapper parent(nullptr, &shape, &other, pose, -1, -1);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        const btTransform childPose = pose * compound.getChildTransform(i);
        if (!reach.MayTouch(child, childPose) || callback.contacts.Touched(callback.self, callback.selfChild, otherSlot, i)) continue;
        callback.otherChild = i;
        const btCollisionObjectWrapper wrapper(&parent, &child, &other, childPose, -1, i);
        btCollisionWorld::objectQuerySingleInternal(&cast, from, to, &wrapper, callback, 0);
    }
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
            const Reach reach(child, childFrom, childTo);
            CandidateCollector candidates(sweepCandidates);
            broadphase.aabbTest(reach.min, reach.max, candidates);
            SweepCallback callback(*slot, index, contacts, lastSubstep);
            for (btCollisionObject* other : sweepCandidates)
                if (callback.Meets(*other))
                    SweepAgainst(static_cast<const btConvexShape&>(child), childFrom, childTo, reach, *other, callback);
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
