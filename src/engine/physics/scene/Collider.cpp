/*
 * Turns scene colliders into shapes for the physics world and tells Physics when they come and go.
 * ShapeRelativeTo takes the scaled size from the subclass's LocalShape, then adds the collider's
 * id and its pose in the body's frame. Enabling and disabling mark the physics dirty, which leaves
 * the rebuilding of shapes to the next sync.
 */
#include "engine/physics/scene/Collider.h"

#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Collider::DescribeFields(FieldBuilder<Collider>& f) { f.Field("center", &Collider::center); }

void BoxCollider::DescribeFields(FieldBuilder<BoxCollider>& f) { f.Inherit<Collider>().Field("size", &BoxCollider::size); }

void SphereCollider::DescribeFields(FieldBuilder<SphereCollider>& f)
{
    f.Inherit<Collider>().Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::DescribeFields(FieldBuilder<CapsuleCollider>& f)
{
    f.Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

Rigidbody* Collider::attachedRigidbody() const
{
    for (Transform* t = &transform(); t; t = t->parent()) {
        // A disabled body is passed over, so the collider goes to an enabled body higher up, or
        // counts as static when there is none.
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

ShapeSettings Collider::ShapeRelativeTo(Vector3 bodyPosition, Quaternion bodyRotation) const
{
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // Mirroring makes a scale negative, but a size must not be: (-2, 1, 1) becomes (2, 1, 1).
    ShapeSettings s = LocalShape(Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)));
    s.collider = id_;
    Quaternion toBody = Quaternion::Inverse(bodyRotation);
    // Only the body's position and rotation are taken out, not its scale, so the offset stays in
    // world units.
    s.position = toBody * (t.TransformPoint(center) - bodyPosition);
    s.rotation = (toBody * t.rotation()).normalized();
    return s;
}

void Collider::OnEnable()
{
    if (id_ == 0) Physics::Register(*this);
    Physics::MarkDirty();
}

void Collider::OnDisable()
{
    Physics::Unregister(*this);
    // Cleared last, because Unregister looks the collider up by this id; zero makes the next
    // OnEnable register it again.
    id_ = 0;
}

ShapeSettings BoxCollider::LocalShape(Vector3 scale) const
{
    ShapeSettings s;
    s.type = ShapeType::Box;
    s.size = Vector3::Scale(size, scale);
    return s;
}

ShapeSettings SphereCollider::LocalShape(Vector3 scale) const
{
    ShapeSettings s;
    s.type = ShapeType::Sphere;
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    s.radius = radius * std::max({scale.x, scale.y, scale.z});
    return s;
}

ShapeSettings CapsuleCollider::LocalShape(Vector3 scale) const
{
    ShapeSettings s;
    s.type = ShapeType::Capsule;
    s.direction = std::clamp(direction, 0, 2);
    float along = scale[s.direction];
    // The modulo picks the two axes across the capsule: direction 1 gives axes 2 and 0.
    s.radius = radius * std::max(scale[(s.direction + 1) % 3], scale[(s.direction + 2) % 3]);
    s.height = height * along;
    return s;
}

}  // namespace Engine
