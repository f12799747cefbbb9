/*
 * Translates joint settings into Bullet constraints. JointFrame makes an orthonormal frame from
 * the axes and anchor, and BuildConstraint picks the constraint type and sets its limits,
 * converting degrees to radians. The caller owns the constraint, which refers to both bodies, so
 * they must outlive it.
 */
#include "engine/physics/JointBuilder.h"

#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

namespace Engine::PhysicsDetail {
namespace {

btVector3 Radians(Vector3 degrees) { return ToBt(degrees) * Mathf::Deg2Rad; }

}  // namespace

btTransform JointFrame(const JointSettings& settings)
{
    btVector3 x = ToBt(settings.axis);
    if (x.fuzzyZero()) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(settings.secondaryAxis);
    // Removes the part of y along x, which must already be unit length: x = (1, 0, 0) and y = (1,
    // 1, 0) leave (0, 1, 0).
    y -= x * x.dot(y);
    // A zero secondary axis, or one parallel to x, leaves nothing, so any perpendicular will do.
    if (y.length2() < 1e-8f) {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    btMatrix3x3 basis;
    // setValue takes rows, so the hinge's columns are y, z, x. This cyclic shift puts the joint
    // axis on z and keeps the frame right-handed.
    if (settings.type == JointType::Hinge)
        basis.setValue(y.x(), z.x(), x.x(), y.y(), z.y(), x.y(), y.z(), z.z(), x.z());
    else
        basis.setValue(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(settings.anchor));
}

std::unique_ptr<btTypedConstraint> BuildConstraint(const JointSettings& settings, btRigidBody& a,
                                                   const btTransform& frameA, btRigidBody& b,
                                                   const btTransform& frameB)
{
    switch (settings.type) {
    case JointType::Fixed: return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    case JointType::Hinge: {
        auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
        hinge->setLimit(settings.lowLimit * Mathf::Deg2Rad, settings.highLimit * Mathf::Deg2Rad);
        return hinge;
    }
    case JointType::ConeTwist: {
        auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
        cone->setLimit(settings.swing1Limit * Mathf::Deg2Rad, settings.swing2Limit * Mathf::Deg2Rad,
                       settings.twistLimit * Mathf::Deg2Rad);
        return cone;
    }
    case JointType::SixDof: {
        auto dof = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
        // Equal lower and upper limits lock an axis, so the anchors stay together and only
        // rotation is free within its limits.
        dof->setLinearLowerLimit(btVector3(0, 0, 0));
        dof->setLinearUpperLimit(btVector3(0, 0, 0));
        dof->setAngularLowerLimit(Radians(settings.angularLower));
        dof->setAngularUpperLimit(Radians(settings.angularUpper));
        return dof;
    }
    }
    return nullptr;
}

}  // namespace Engine::PhysicsDetail
