#pragma once
// Colliders on scene objects. A collider belongs to the nearest rigid body on its object or an
// ancestor (it joins that body's compound); without one it is static.

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    ColliderId id() const { return id_; }
    Rigidbody* attachedRigidbody() const;
    // The shape in world scale, posed relative to the given body object's pose.
    ShapeSettings ShapeRelativeTo(Vector3 bodyPosition, Quaternion bodyRotation) const;

    Vector3 center;
    static void DescribeFields(FieldBuilder<Collider>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual ShapeSettings LocalShape(Vector3 scale) const = 0;

private:
    friend class Physics;
    ColliderId id_ = 0;
};

class BoxCollider final : public Collider {
public:
    Vector3 size = Vector3::one();
    static void DescribeFields(FieldBuilder<BoxCollider>& f);

protected:
    ShapeSettings LocalShape(Vector3 scale) const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    static void DescribeFields(FieldBuilder<SphereCollider>& f);

protected:
    ShapeSettings LocalShape(Vector3 scale) const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    static void DescribeFields(FieldBuilder<CapsuleCollider>& f);

protected:
    ShapeSettings LocalShape(Vector3 scale) const override;
};

}  // namespace Engine
