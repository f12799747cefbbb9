#include "engine/physics/BulletConvert.h"
#include "engine/physics/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btAabbUtil2.h>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Where a swept collider can be: Bullet's sweep moves its origin on a straight line and turns it
// about that origin, so it stays within its bounding radius of the line. Bullet itself picks the
// candidates by the collider's bounds with the whole turn added on every side, which for a swinging
// blade takes in most of the other fighter and every collider of a compound, and each of them then
// costs a time-of-impact search. Only colliders whose bounds come within this reach are searched.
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
        const btScalar within = radius + (shapeMax - shapeMin).length() * 0.5f;
        return DistanceToPath2((shapeMin + shapeMax) * 0.5f) <= within * within;
    }

    btScalar DistanceToPath2(const btVector3& p) const
    {
        const btVector3 path = end - start;
        const btScalar length2 = path.length2();
        const btScalar t = length2 > 0 ? btClamped((p - start).dot(path) / length2, btScalar(0), btScalar(1)) : 0;
        return (start + path * t - p).length2();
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
