#pragma once
// A rigid body on a scene object; its shape is the compound of the colliders on the object and
// on descendants without a body of their own. Poses are written back to the transform after
// every physics step.

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace Engine {

// The pose the physics last put on a body, to notice transforms moved by code.
struct PlacedPose {
    Vector3 position;
    Quaternion rotation;
    bool valid = false;
};

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool continuousCollision = false;  // for thin fast bodies such as a sword hand
    float rollingFriction = 0.0f;      // see BodySettings
    static void DescribeFields(FieldBuilder<Rigidbody>& f);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w);
    void SetMass(float m);
    void SetKinematic(bool kinematic);
    // Set in code, kept when the body is built again (see BodySettings::group).
    void SetGroup(int group, bool ignoresOwnGroup);
    // Mass-independent: velocity += a·dt over the next fixed step.
    void AddAcceleration(Vector3 a);
    void AddAngularAcceleration(Vector3 alpha);

    BodyId bodyId() const;  // creates the body if the scene changed; brings it in line with its transform

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    BodySettings Settings() const;
    BodyId body_ = 0;
    mutable PlacedPose placed_;  // kept by Physics on reads too
    float maxAngularVelocity_ = 7.0f;
    int group_ = 0;
    bool ignoresOwnGroup_ = false;
};

}  // namespace Engine
