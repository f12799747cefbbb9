/*
 * Advances the world by one fixed step, split into equal substeps. Each substep applies
 * accelerations, runs Bullet, collects contacts, corrects positions, caps spin and breaks
 * overloaded joints, in that order. The poses saved at the start serve the sweep of continuous
 * bodies that follows the last substep, and the contact report is closed after it.
 */
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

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
    // A negative limit counts as 0, which stops all spin. The division below is reached only when
    // speed2 is above zero.
    float cap = std::max(slot.settings.maxAngularVelocity, 0.0f);
    btVector3 w = body.getAngularVelocity();
    float speed2 = w.length2();
    if (speed2 > cap * cap) body.setAngularVelocity(w * (cap / std::sqrt(speed2)));
}

}  // namespace

void PhysicsWorld::Step()
{
    Impl& m = *impl;
    // Cleared once per step, so breaks from all substeps gather in one list.
    m.brokenLastStep.clear();
    m.BreakOverloadedJoints();  // joints set to break at 0 go before any substep
    m.contacts.BeginStep();
    for (BodySlot* slot : m.liveBodies) slot->transformBeforeStep = slot->body->getWorldTransform();
    int substeps = m.settings.substeps;
    float h = m.settings.fixedDeltaTime / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        for (BodySlot* slot : m.liveBodies) {
            if (slot->IsDynamic()) ApplyAccelerations(*slot, h);
            // Taken after the accelerations and before the solver, so it is the velocity the body
            // brings into its contacts.
            slot->velocityBeforeSubstep = slot->body->getLinearVelocity();
        }
        // maxSubSteps 0: exactly one internal step of h, no interpolation state carried over.
        m.world.stepSimulation(h, 0, h);
        // Contacts are read before ProjectOutOfStatic, which can run detection again and change
        // the manifolds.
        m.contacts.CollectSubstep(m.dispatcher, s);
        m.ProjectJoints();
        m.ProjectOutOfStatic();
        for (BodySlot* slot : m.liveBodies)
            if (slot->IsDynamic()) CapAngularVelocity(*slot);
        // Checking in every substep keeps an overloaded joint from holding through the next one.
        m.BreakOverloadedJoints();
    }
    m.SweepContinuousBodies();
    // Accelerations act over every substep of one step, then must be set again.
    for (BodySlot* slot : m.liveBodies) {
        slot->acceleration.setZero();
        slot->angularAcceleration.setZero();
    }
    m.contacts.FinishStep();
}

const std::vector<ContactReport>& PhysicsWorld::Contacts() const { return impl->contacts.Reports(); }

const std::vector<ContactPointData>& PhysicsWorld::ContactPoints() const { return impl->contacts.Points(); }

}  // namespace Engine
