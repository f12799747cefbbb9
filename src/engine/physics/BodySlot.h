#pragma once
// Private: what the world keeps per body and per joint.

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeBuilder.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

namespace Engine::PhysicsDetail {

struct BodySlot {
    BodyId id = 0;
    BodySettings settings;
    BuiltShape shape;
    std::unique_ptr<btRigidBody> body;
    btVector3 acceleration{0, 0, 0};
    btVector3 angularAcceleration{0, 0, 0};
    btVector3 velocityBeforeSubstep{0, 0, 0};  // contacts report the approach, not the solved result
    btTransform transformBeforeStep = btTransform::getIdentity();  // where continuous sweeps start
    std::vector<JointId> joints;

    bool IsDynamic() const { return settings.type == BodyType::Dynamic; }
    // The object's pose from the body's, which sits at the centre of mass.
    btTransform ObjectTransform() const { return body->getWorldTransform() * shape.principal.inverse(); }
};

// Moves a body without touching its velocity (projections, not motion).
inline void MoveBody(btRigidBody& body, const btVector3& offset)
{
    btTransform t = body.getWorldTransform();
    t.setOrigin(t.getOrigin() + offset);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
}

// The group rule of BodySettings; layers are checked apart.
inline bool GroupsMeet(const BodySettings& a, const BodySettings& b)
{
    return a.group == 0 || a.group != b.group || !(a.ignoresOwnGroup || b.ignoresOwnGroup);
}

struct JointSlot {
    JointId id = 0;
    JointSettings settings;
    btTransform frameInObjectA;  // joint frame in each body object's frame, fixed at creation
    btTransform frameInObjectB;
    std::unique_ptr<btTypedConstraint> constraint;  // null once broken
    btJointFeedback feedback;
    bool broken = false;
};

}  // namespace Engine::PhysicsDetail
