/*
 * Holds a rigid body's settings on the scene object and forwards reads and changes to the physics
 * world. Most accessors fetch their id through bodyId(), which syncs first, so the world knows the
 * body and its current transform before it is asked. Setters for lasting settings also store the
 * value here, because Settings() has to supply it whenever the body is created again.
 */
#include "engine/physics/scene/Rigidbody.h"

#include "engine/physics/scene/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Rigidbody::DescribeFields(FieldBuilder<Rigidbody>& f)
{
    f.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("continuousCollision", &Rigidbody::continuousCollision)
        .Field("rollingFriction", &Rigidbody::rollingFriction);
}

BodySettings Rigidbody::Settings() const
{
    // Read when the world body is created. A plain field such as drag is passed on only here, so
    // assigning it later does not reach a body that already exists.
    BodySettings s;
    s.type = isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    s.position = transform().position();
    s.rotation = transform().rotation();
    s.mass = mass;
    s.drag = drag;
    s.angularDrag = angularDrag;
    s.maxAngularVelocity = maxAngularVelocity_;
    s.useGravity = useGravity;
    s.layer = gameObject().layer();
    s.group = group_;
    s.ignoresOwnGroup = ignoresOwnGroup_;
    s.continuousCollision = continuousCollision;
    s.rollingFriction = rollingFriction;
    return s;
}

void Rigidbody::OnEnable() { Physics::Register(*this); }

void Rigidbody::OnDisable() { Physics::Unregister(*this); }

BodyId Rigidbody::bodyId() const
{
    // Even a read may thus rebuild the scene's bodies or send this one a new pose.
    Physics::Sync(*this);
    return body_;
}

Vector3 Rigidbody::position() const { return Physics::World().GetPosition(bodyId()); }
Quaternion Rigidbody::rotation() const { return Physics::World().GetRotation(bodyId()); }
Vector3 Rigidbody::velocity() const { return Physics::World().GetVelocity(bodyId()); }
void Rigidbody::SetVelocity(Vector3 v) { Physics::World().SetVelocity(bodyId(), v); }
Vector3 Rigidbody::angularVelocity() const { return Physics::World().GetAngularVelocity(bodyId()); }
void Rigidbody::SetAngularVelocity(Vector3 w) { Physics::World().SetAngularVelocity(bodyId(), w); }
void Rigidbody::AddAcceleration(Vector3 a) { Physics::World().AddAcceleration(bodyId(), a); }
void Rigidbody::AddAngularAcceleration(Vector3 alpha) { Physics::World().AddAngularAcceleration(bodyId(), alpha); }

void Rigidbody::SetMaxAngularVelocity(float w)
{
    maxAngularVelocity_ = w;
    Physics::World().SetMaxAngularVelocity(bodyId(), w);
}

// Both re-enter the body into the broadphase, which then sees every body's bounds: all in line first.
void Rigidbody::SetMass(float m)
{
    // Stored before the sync, so a body first created by it already has the new mass.
    mass = m;
    // After a full sync body_ is current and can be used directly; bodyId() might bring only this
    // one body in line.
    Physics::Sync();
    Physics::World().SetMass(body_, m);
}

void Rigidbody::SetGroup(int group, bool ignoresOwnGroup)
{
    group_ = group;
    ignoresOwnGroup_ = ignoresOwnGroup;
    Physics::World().SetGroup(bodyId(), group, ignoresOwnGroup);
}

void Rigidbody::SetKinematic(bool kinematic)
{
    // Set ahead of the sync for the same reason as the mass: a body created there starts with the
    // right type.
    isKinematic = kinematic;
    Physics::Sync();
    Physics::World().SetBodyType(body_, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

}  // namespace Engine
