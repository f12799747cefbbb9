#pragma once
// A breakable joint from this object's rigid body to a connected one, made when both bodies
// exist; the pose at that moment is the rest pose.

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <limits>

class RagdollJoint final : public Engine::Component {
public:
    Engine::Handle<Engine::Rigidbody> connectedBody;
    Engine::JointType jointType = Engine::JointType::ConeTwist;
    Engine::Vector3 anchor;
    Engine::Vector3 axis{1, 0, 0};
    Engine::Vector3 secondaryAxis{0, 1, 0};
    float lowLimit = -180.0f;
    float highLimit = 180.0f;
    float swing1Limit = 45.0f;
    float swing2Limit = 45.0f;
    float twistLimit = 45.0f;
    Engine::Vector3 angularLower{-45, -45, -45};
    Engine::Vector3 angularUpper{45, 45, 45};
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    float projectionDistance = std::numeric_limits<float>::infinity();
    static void DescribeFields(Engine::FieldBuilder<RagdollJoint>& f);

    // The anchor on this body as its colliders are scaled: the object's world scale applied.
    Engine::Vector3 ScaledAnchor() const;
    // 0 and 0 break it at the next physics step.
    void SetBreakForce(float force, float torque);
    bool IsBroken() const;
    // Makes the joint now if it is not made yet and both bodies are there.
    void Connect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::JointId joint_ = 0;
};
