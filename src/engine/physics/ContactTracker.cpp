/*
 * Turns the contact points of one fixed step into sorted Begin, Stay and End reports. After
 * BeginStep has emptied raw, CollectSubstep and AddSweptTouch fill it, and FinishStep groups it by
 * pair and compares it with touching, the pairs of the step before. Every raw point is stored with
 * its lower collider first, so a pair has one key whichever way round it was found. Reports refer
 * to their points by first index and count.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BodySlot.h"
#include "engine/physics/BulletConvert.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <tuple>

namespace Engine::PhysicsDetail {
namespace {

// Holds references into x, so the key must not outlive it. It works for both RawPoint and Pair,
// which lets the two be compared with each other.
auto Key(const auto& x) { return std::tie(x.colliderA, x.colliderB, x.bodyA, x.bodyB); }

bool Less(const auto& x, const auto& y) { return Key(x) < Key(y); }

bool Same(const auto& x, const auto& y) { return !Less(x, y) && !Less(y, x); }

// Maps a child shape index to its collider. An index outside the list, such as -1, falls back to
// the first collider, and a body without colliders gives 0.
ColliderId ChildCollider(const BodySlot& slot, int childIndex)
{
    if (slot.shape.colliders.empty()) return 0;
    if (childIndex < 0 || childIndex >= static_cast<int>(slot.shape.colliders.size())) return slot.shape.colliders[0];
    return slot.shape.colliders[static_cast<size_t>(childIndex)];
}

}  // namespace

void ContactTracker::CollectSubstep(btDispatcher& dispatcher, int substep)
{
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        // Both user pointers are used unchecked, so every body that reaches a manifold must carry
        // its BodySlot there.
        const auto* slot0 = static_cast<const BodySlot*>(manifold->getBody0()->getUserPointer());
        const auto* slot1 = static_cast<const BodySlot*>(manifold->getBody1()->getUserPointer());
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            // A manifold can keep points whose surfaces have moved apart, so its existence alone
            // does not mean touching.
            if (pt.getDistance() > TouchDistance) continue;
            RawPoint r;
            r.colliderA = ChildCollider(*slot0, pt.m_index0);
            r.colliderB = ChildCollider(*slot1, pt.m_index1);
            r.bodyA = slot0->id;
            r.bodyB = slot1->id;
            r.substep = substep;
            r.relativeVelocity = FromBt(slot0->velocityBeforeSubstep - slot1->velocityBeforeSubstep);
            r.point.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            r.point.normal = FromBt(pt.m_normalWorldOnB);
            r.point.separation = pt.getDistance();
            Add(r);
        }
    }
}

bool ContactTracker::Touched(const BodySlot& a, int childA, const BodySlot& b, int childB) const
{
    Pair p{ChildCollider(a, childA), ChildCollider(b, childB), a.id, b.id};
    // Same order as PutInOrder gives the stored points; without it, a pair asked for the other way
    // round would not be found.
    if (p.colliderB < p.colliderA) {
        std::swap(p.colliderA, p.colliderB);
        std::swap(p.bodyA, p.bodyB);
    }
    return std::any_of(raw.begin(), raw.end(), [&](const RawPoint& x) { return Same(x, p); });
}

void ContactTracker::AddSweptTouch(const BodySlot& a, int childA, const BodySlot& b, int childB, Vector3 point,
                                   Vector3 normalOnB, int substep)
{
    RawPoint r;
    r.colliderA = ChildCollider(a, childA);
    r.colliderB = ChildCollider(b, childB);
    r.bodyA = a.id;
    r.bodyB = b.id;
    r.substep = substep;
    r.relativeVelocity = FromBt(a.body->getLinearVelocity() - b.body->getLinearVelocity());
    r.point.point = point;
    r.point.normal = normalOnB;
    r.point.separation = 0.0f;
    // Must come before the search, which compares with points already in order.
    PutInOrder(r);
    if (std::none_of(raw.begin(), raw.end(), [&](const RawPoint& x) { return Same(x, r); })) Add(r);
}

void ContactTracker::Add(RawPoint r)
{
    PutInOrder(r);
    // The position at insertion breaks ties in FinishStep, as std::sort does not keep equal
    // elements in order.
    r.order = static_cast<int>(raw.size());
    raw.push_back(r);
}

void ContactTracker::PutInOrder(RawPoint& r)
{
    if (!(r.colliderB < r.colliderA)) return;
    std::swap(r.colliderA, r.colliderB);
    std::swap(r.bodyA, r.bodyB);
    // The velocity is A minus B and the normal belongs to B's side, so both change sign when the
    // bodies trade places.
    r.relativeVelocity = -r.relativeVelocity;
    r.point.normal = -r.point.normal;
}

void ContactTracker::FinishStep()
{
    std::sort(raw.begin(), raw.end(), [](const RawPoint& x, const RawPoint& y) {
        if (Less(x, y)) return true;
        if (Less(y, x)) return false;
        return std::tie(x.substep, x.order) < std::tie(y.substep, y.order);
    });
    reports.clear();
    points.clear();
    next.clear();
    // raw and touching are sorted by the same key, so one walk through both finds the differences.
    // With A and C touching before and B and C now, it emits End A, Begin B, Stay C.
    size_t old = 0;
    for (size_t i = 0; i < raw.size();) {
        size_t end = i;
        while (end < raw.size() && Same(raw[end], raw[i])) ++end;
        // The pair's latest substep gives its points; its first one the approach velocity.
        size_t last = end - 1;
        while (last > i && raw[last - 1].substep == raw[end - 1].substep) --last;
        // With two points in substep 0 and one in substep 1, the report has the single later point
        // but the velocity of substep 0.
        Pair pair{raw[i].colliderA, raw[i].colliderB, raw[i].bodyA, raw[i].bodyB};
        while (old < touching.size() && Less(touching[old], pair)) {
            Emit(ContactPhase::End, touching[old], Vector3(), 0, 0);
            ++old;
        }
        bool wasTouching = old < touching.size() && Same(touching[old], pair);
        if (wasTouching) ++old;
        int first = static_cast<int>(points.size());
        for (size_t k = last; k < end; ++k) points.push_back(raw[k].point);
        Emit(wasTouching ? ContactPhase::Stay : ContactPhase::Begin, pair, raw[i].relativeVelocity, first,
             static_cast<int>(end - last));
        next.push_back(pair);
        i = end;
    }
    // Old pairs sorting after the last current one have ended too; with no contacts at all, this
    // ends every pair.
    for (; old < touching.size(); ++old) Emit(ContactPhase::End, touching[old], Vector3(), 0, 0);
    std::swap(touching, next);
}

void ContactTracker::Emit(ContactPhase phase, const Pair& pair, Vector3 relativeVelocity, int first, int count)
{
    reports.push_back({phase, pair.bodyA, pair.bodyB, pair.colliderA, pair.colliderB, relativeVelocity, first, count});
}

void ContactTracker::ForgetBody(BodyId body)
{
    // Erasing keeps the remaining pairs in order, which the walk in FinishStep depends on.
    std::erase_if(touching, [body](const Pair& p) { return p.bodyA == body || p.bodyB == body; });
}

}  // namespace Engine::PhysicsDetail
