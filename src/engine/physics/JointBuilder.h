#pragma once
// Private: Bullet constraints from joint settings.

#include "engine/physics/PhysicsTypes.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>

namespace Engine::PhysicsDetail {

// The joint frame in the first body's object frame. Its x axis is the joint axis, except for
// hinges, whose axis Bullet takes from the frame's z.
btTransform JointFrame(const JointSettings& settings);

// Frames are relative to each body's centre of mass.
std::unique_ptr<btTypedConstraint> BuildConstraint(const JointSettings& settings, btRigidBody& a,
                                                   const btTransform& frameA, btRigidBody& b,
                                                   const btTransform& frameB);

}  // namespace Engine::PhysicsDetail
