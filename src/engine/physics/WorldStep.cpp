#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace Engine {

using namespace PhysicsDetail;

namespace {

void ApplyAccelerations(BodySlot& slot, float h)
{
    btRigidBody& body = *slot.body;
    if (!slot.acceleration.isZero()) body.setLinearVelocity(body.getLinearVelocity() + slot.acceleration * h);
    if (!slot.angularAcceleration.isZero())
        body.setAngularVelocity(body.getAngularVelocity() + slot.angularAcceleration * h);
}

// Bullet has no cap of its own; beyond a quarter turn per substep its integration falls behind anyway.
void CapAngularVelocity(BodySlot& slot)
{
    btRigidBody& body = *slot.body;
    float cap = std::max(slot.settings.maxAngularVelocity, 0.0f);
    btVector3 w = body.getAngularVelocity();
    float speed2 = w.length2();
    if (speed2 > cap * cap) body.setAngularVelocity(w * (cap / std::sqrt(speed2)));
}

}  // namespace

void PhysicsWorld::Step()
{
    Impl& m = *impl;
    m.brokenLastStep.clear();
    m.BreakOverloadedJoints();  // joints set to break at 0 go before any substep
    m.contacts.BeginStep();
    for (BodySlot* slot : m.liveBodies) slot->transformBeforeStep = slot->body->getWorldTransform();
    int substeps = m.settings.substeps;
    float h = m.settings.fixedDeltaTime / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        for (BodySlot* slot : m.liveBodies) {
            if (slot->IsDynamic()) ApplyAccelerations(*slot, h);
            slot->velocityBeforeSubstep = slot->body->getLinearVelocity();
        }
        // maxSubSteps 0: exactly one internal step of h, no interpolation state carried over.
        m.world.stepSimulation(h, 0, h);
        for (BodySlot* slot : m.liveBodies)
            if (slot->IsDynamic()) CapAngularVelocity(*slot);
        m.contacts.CollectSubstep(m.dispatcher, s);
        m.BreakOverloadedJoints();
    }
    m.SweepContinuousBodies();
    for (BodySlot* slot : m.liveBodies) {
        slot->acceleration.setZero();
        slot->angularAcceleration.setZero();
    }
    m.contacts.FinishStep();
}

const std::vector<ContactReport>& PhysicsWorld::Contacts() const { return impl->contacts.Reports(); }

const std::vector<ContactPointData>& PhysicsWorld::ContactPoints() const { return impl->contacts.Points(); }

namespace {

// The stock all-hits callback drops the compound child index; this one keeps one hit per child.
struct AllHitsCallback : btCollisionWorld::RayResultCallback {
    AllHitsCallback(const btVector3& from, const btVector3& to, std::vector<RayHit>& hits)
        : from(from), to(to), hits(hits)
    {
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const auto* slot = static_cast<const BodySlot*>(result.m_collisionObject->getUserPointer());
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        const auto& colliders = slot->shape.colliders;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RayHit hit;
        hit.body = slot->id;
        hit.collider = child >= 0 && child < static_cast<int>(colliders.size()) ? colliders[static_cast<size_t>(child)] : 0;
        hit.point = FromBt(from.lerp(to, result.m_hitFraction));
        hit.normal = FromBt(normal.normalized());
        hit.distance = result.m_hitFraction * (to - from).length();
        hits.push_back(hit);
        return m_closestHitFraction;  // stays 1: keep collecting
    }

    btVector3 from, to;
    std::vector<RayHit>& hits;
};

}  // namespace

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RayHit>& hits,
                              std::uint32_t layerMask) const
{
    hits.clear();
    Vector3 unit = direction.normalized();
    if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * std::min(maxDistance, 1e6f));
    AllHitsCallback callback(from, to, hits);
    callback.m_collisionFilterGroup = -1;  // every layer's mask accepts rays
    callback.m_collisionFilterMask = static_cast<int>(layerMask);
    callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the default is centimetres off
    impl->world.rayTest(from, to, callback);
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
}

}  // namespace Engine
