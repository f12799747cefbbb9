/*
 * Creates, measures, breaks and removes joints between two bodies or between one body and the
 * world. AddJoint fixes the joint frame in both objects' spaces, CreateConstraint turns it into a
 * Bullet constraint, and the solver's forces come back through the joint's feedback for
 * BreakOverloadedJoints to compare with the limits. Breaking drops the constraint but keeps the
 * slot, so a broken joint can still be looked up until RemoveJoint. Adding, breaking or removing a
 * live joint marks the projection order stale.
 */
#include "engine/physics/JointBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

JointSlot* PhysicsWorld::Impl::FindJoint(JointId id) const
{
    auto it = joints.find(id);
    return it == joints.end() ? nullptr : it->second.get();
}

void PhysicsWorld::Impl::CreateConstraint(JointSlot& joint)
{
    BodySlot* a = Find(joint.settings.body);
    BodySlot* b = Find(joint.settings.connectedBody);
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    // Bullet places a body by its centre-of-mass frame, so frames given in object space go through
    // the inverse of principal. Without a second body the frame is already in world space, which
    // is also the fixed body's space.
    btTransform frameB = b ? b->shape.principal.inverse() * joint.frameInObjectB : joint.frameInObjectB;
    joint.constraint = BuildConstraint(joint.settings, *a->body, a->shape.principal.inverse() * joint.frameInObjectA,
                                       bodyB, frameB);
    UpdateFeedback(joint);
    // Bullet's flag has the opposite sense: true turns collision between the two linked bodies
    // off.
    world.addConstraint(joint.constraint.get(), !joint.settings.enableCollision);
}

void PhysicsWorld::Impl::UpdateFeedback(JointSlot& joint)
{
    // Forces are only measured for joints that can break by them.
    const JointSettings& s = joint.settings;
    bool measured = std::isfinite(s.breakForce) || std::isfinite(s.breakTorque);
    // Old readings are cleared so that new limits are not judged by forces measured before the
    // change.
    for (btVector3* v : {&joint.feedback.m_appliedForceBodyA, &joint.feedback.m_appliedTorqueBodyA,
                         &joint.feedback.m_appliedForceBodyB, &joint.feedback.m_appliedTorqueBodyB})
        v->setZero();
    joint.constraint->setJointFeedback(measured ? &joint.feedback : nullptr);
}

void PhysicsWorld::Impl::DestroyConstraint(JointSlot& joint)
{
    // The world holds a plain pointer to the constraint, so it must let go before the constraint
    // is destroyed.
    world.removeConstraint(joint.constraint.get());
    joint.constraint.reset();
}

void PhysicsWorld::Impl::Break(JointSlot& joint)
{
    // Removing the constraint (not just disabling it) lets the two parts collide again.
    DestroyConstraint(joint);
    joint.broken = true;
    std::erase(liveJoints, &joint);
    projectionOrderStale = true;
    brokenLastStep.push_back(joint.id);
}

void PhysicsWorld::Impl::BreakOverloadedJoints()
{
    // Break erases the joint from liveJoints, which moves the next one to index i; i therefore
    // advances only past joints that hold.
    for (size_t i = 0; i < liveJoints.size();) {
        JointSlot& joint = *liveJoints[i];
        const JointSettings& s = joint.settings;
        // A limit of zero or less breaks the joint without any load, even before a force has been
        // measured.
        bool overloaded = s.breakForce <= 0.0f || s.breakTorque <= 0.0f;
        if (!overloaded && joint.constraint->getJointFeedback()) {
            const btJointFeedback& f = joint.feedback;
            // Bullet folds the moment of the joint force about the centre of mass into the torque.
            BodySlot* a = Find(s.body);
            // A force of 10 along y at an anchor 2 along x from the centre of mass adds 2 * 10 =
            // 20 about z to Bullet's torque; subtracting it leaves the moment carried by the joint
            // itself.
            btVector3 lever = (a->ObjectTransform() * joint.frameInObjectA).getOrigin() -
                              a->body->getCenterOfMassPosition();
            btVector3 torque = f.m_appliedTorqueBodyA - lever.cross(f.m_appliedForceBodyA);
            overloaded = f.m_appliedForceBodyA.length() > s.breakForce || torque.length() > s.breakTorque;
        }
        if (overloaded)
            Break(joint);
        else
            ++i;
    }
}

JointId PhysicsWorld::AddJoint(const JointSettings& settings)
{
    BodySlot* a = impl->Find(settings.body);
    BodySlot* b = impl->Find(settings.connectedBody);
    // Returns 0, which is never a joint's id, when the first body is unknown, a nonzero connected
    // id finds nothing, or both are the same body. A connected id of 0 ties the body to the world.
    if (!a || (settings.connectedBody != 0 && !b) || a == b) return 0;
    auto joint = std::make_unique<JointSlot>();
    joint->id = impl->nextJoint++;
    joint->settings = settings;
    joint->frameInObjectA = JointFrame(settings);
    btTransform worldFrame = a->ObjectTransform() * joint->frameInObjectA;
    // Both frames describe the same world pose at this moment, so the joint starts with no error
    // wherever the bodies stand.
    joint->frameInObjectB = b ? b->ObjectTransform().inverse() * worldFrame : worldFrame;
    impl->CreateConstraint(*joint);
    a->joints.push_back(joint->id);
    if (b) b->joints.push_back(joint->id);
    // Ids only grow, so appending keeps liveJoints sorted by id. The plain pointer stays good when
    // the slot's ownership moves into the map below.
    impl->liveJoints.push_back(joint.get());
    impl->projectionOrderStale = true;
    JointId id = joint->id;
    impl->joints.emplace(id, std::move(joint));
    return id;
}

void PhysicsWorld::RemoveJoint(JointId id)
{
    JointSlot* joint = impl->FindJoint(id);
    if (!joint) return;
    // A broken joint has already lost its constraint and its place in liveJoints.
    if (!joint->broken) {
        impl->DestroyConstraint(*joint);
        std::erase(impl->liveJoints, joint);
        impl->projectionOrderStale = true;
    }
    for (BodyId body : {joint->settings.body, joint->settings.connectedBody})
        if (BodySlot* slot = impl->Find(body)) std::erase(slot->joints, id);
    // Erasing destroys the slot, so this comes after the last use of joint.
    impl->joints.erase(id);
}

void PhysicsWorld::SetBreakForce(JointId id, float breakForce, float breakTorque)
{
    JointSlot* joint = impl->FindJoint(id);
    if (!joint || joint->broken) return;
    joint->settings.breakForce = breakForce;
    joint->settings.breakTorque = breakTorque;
    // Only the measuring changes here; the joint breaks at the next overload check, which Step
    // makes before its first substep.
    impl->UpdateFeedback(*joint);
}

bool PhysicsWorld::IsJointBroken(JointId id) const
{
    const JointSlot* joint = impl->FindJoint(id);
    return joint && joint->broken;
}

const std::vector<JointId>& PhysicsWorld::JointsBrokenLastStep() const { return impl->brokenLastStep; }

// Broken joints count too until they are removed.
int PhysicsWorld::JointCount() const { return static_cast<int>(impl->joints.size()); }

}  // namespace Engine
