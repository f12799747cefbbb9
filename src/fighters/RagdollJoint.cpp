/*
 * Makes and removes the physics joint that ties one body to another, and lets it be broken on
 * demand. A joint_ of 0 means there is none, and each method goes by that. Enabling tries to
 * connect at once; if a body is not ready nothing is made, and Connect can be called again later.
 */
#include "fighters/RagdollJoint.h"

#include "engine/scene/FieldTable.h"
#include "engine/physics/scene/Physics.h"

using namespace Engine;

void RagdollJoint::DescribeFields(FieldBuilder<RagdollJoint>& f)
{
    f.Field("connectedBody", &RagdollJoint::connectedBody)
        .Field("jointType", &RagdollJoint::jointType)
        .Field("anchor", &RagdollJoint::anchor)
        .Field("axis", &RagdollJoint::axis)
        .Field("secondaryAxis", &RagdollJoint::secondaryAxis)
        .Field("lowLimit", &RagdollJoint::lowLimit)
        .Field("highLimit", &RagdollJoint::highLimit)
        .Field("swing1Limit", &RagdollJoint::swing1Limit)
        .Field("swing2Limit", &RagdollJoint::swing2Limit)
        .Field("twistLimit", &RagdollJoint::twistLimit)
        .Field("angularLower", &RagdollJoint::angularLower)
        .Field("angularUpper", &RagdollJoint::angularUpper)
        .Field("breakForce", &RagdollJoint::breakForce)
        .Field("breakTorque", &RagdollJoint::breakTorque)
        .Field("projectionDistance", &RagdollJoint::projectionDistance);
}

void RagdollJoint::OnEnable() { Connect(); }

void RagdollJoint::OnDisable()
{
    if (joint_) Physics::World().RemoveJoint(joint_);
    // Cleared so that the next enable builds a new joint instead of taking the removed one for its
    // own.
    joint_ = 0;
}

void RagdollJoint::Connect()
{
    if (joint_) return;
    Rigidbody* body = GetComponent<Rigidbody>();
    // No connectedBody at all is allowed, but one that is set and inactive holds the joint back.
    if (!body || !body->isActiveAndEnabled() || (connectedBody && !connectedBody->isActiveAndEnabled())) return;
    JointSettings s;
    s.type = jointType;
    s.body = body->bodyId();
    s.connectedBody = connectedBody ? connectedBody->bodyId() : 0;
    // A named body that still has id 0 must not get through, because 0 is also what is passed for
    // no connected body.
    if (s.body == 0 || (connectedBody && s.connectedBody == 0)) return;
    s.anchor = ScaledAnchor();
    s.axis = axis;
    s.secondaryAxis = secondaryAxis;
    s.lowLimit = lowLimit;
    s.highLimit = highLimit;
    s.swing1Limit = swing1Limit;
    s.swing2Limit = swing2Limit;
    s.twistLimit = twistLimit;
    s.angularLower = angularLower;
    s.angularUpper = angularUpper;
    s.breakForce = breakForce;
    s.breakTorque = breakTorque;
    s.projectionDistance = projectionDistance;
    joint_ = Physics::World().AddJoint(s);
}

// Scaled axis by axis but not rotated: an anchor of (0, 0.5, 0) at scale 2 gives (0, 1, 0) in the
// body's own axes.
Vector3 RagdollJoint::ScaledAnchor() const { return Vector3::Scale(anchor, transform().lossyScale()); }

void RagdollJoint::SetBreakForce(float force, float torque)
{
    // Stored as well as sent on, so limits set before the joint exists, or while it is disabled,
    // apply when Connect makes it.
    breakForce = force;
    breakTorque = torque;
    if (joint_) Physics::World().SetBreakForce(joint_, force, torque);
}

// False when there is no joint. A broken joint keeps its id until disabled, so Connect does not
// make it anew.
bool RagdollJoint::IsBroken() const { return joint_ && Physics::World().IsJointBroken(joint_); }

