/*
 * Turns collider descriptions into one Bullet shape, with its centre-of-mass frame and its inertia
 * for a mass of 1. No colliders give an empty shape, one gives the bare shape, and several give a
 * compound whose children are weighted by volume, as if of equal density. Collider ids are stored
 * in child order. The caller places the body with the principal transform and scales the inertia
 * by the real mass.
 */
#include "engine/physics/ShapeBuilder.h"

#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace Engine::PhysicsDetail {
namespace {

// Bullet keeps a 4 cm margin inside boxes; thin blades need a smaller one or they turn inside out.
constexpr float MaxBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeChild(const ShapeSettings& s)
{
    switch (s.type) {
    case ShapeType::Box: {
        btVector3 half(std::fabs(s.size.x) * 0.5f, std::fabs(s.size.y) * 0.5f, std::fabs(s.size.z) * 0.5f);
        auto box = std::make_unique<btBoxShape>(half);
        // A blade 2 cm thick has a half extent of 0.01, so its margin is 0.005; a 1 m cube gets
        // the full 0.04.
        box->setMargin(std::min(MaxBoxMargin, half[half.minAxis()] * 0.5f));
        return box;
    }
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(std::fabs(s.radius));
    case ShapeType::Capsule: {
        float r = std::fabs(s.radius);
        // Bullet measures a capsule between its cap centres: height 2 and radius 0.5 leave 1. A
        // height below two radii leaves 0, which is a ball.
        float cylinder = std::max(s.height - 2.0f * r, 0.0f);
        if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    }
    return nullptr;
}

// Uses the same absolute sizes and capsule clamp as MakeChild, so the weights match the shapes
// that are built.
float Volume(const ShapeSettings& s)
{
    float r = std::fabs(s.radius);
    switch (s.type) {
    case ShapeType::Box: return std::fabs(s.size.x * s.size.y * s.size.z);
    case ShapeType::Sphere: return 4.0f / 3.0f * Mathf::PI * r * r * r;
    case ShapeType::Capsule:
        return Mathf::PI * r * r * std::max(s.height - 2.0f * r, 0.0f) + 4.0f / 3.0f * Mathf::PI * r * r * r;
    }
    return 0.0f;
}

}  // namespace

BuiltShape BuildShape(std::span<const ShapeSettings> shapes)
{
    BuiltShape built;
    if (shapes.empty()) {
        built.shape = std::make_unique<btEmptyShape>();
        built.inertia = btVector3(0.1f, 0.1f, 0.1f);  // a 0.5 m ball: the body still turns sanely
        return built;
    }
    if (shapes.size() == 1) {
        // A lone collider is its own principal frame; skipping the compound halves its collision cost.
        const ShapeSettings& s = shapes[0];
        built.colliders.push_back(s.collider);
        built.shape = MakeChild(s);
        built.principal = ToBt(s.position, s.rotation);
        built.shape->calculateLocalInertia(1.0f, built.inertia);
        return built;
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
    std::vector<btScalar> masses;
    float totalVolume = 0.0f;
    for (const ShapeSettings& s : shapes) totalVolume += Volume(s);
    for (const ShapeSettings& s : shapes) {
        // The compound keeps only a raw pointer to each child, so the children must live as long
        // as it does.
        built.children.push_back(MakeChild(s));
        built.colliders.push_back(s.collider);
        compound->addChildShape(ToBt(s.position, s.rotation), built.children.back().get());
        // Shares add up to 1, which makes the inertia one for unit mass: volumes 3 and 1 give 0.75
        // and 0.25. If the total is 0, equal shares avoid dividing by it.
        float share = totalVolume > 0.0f ? Volume(s) / totalVolume : 1.0f / static_cast<float>(shapes.size());
        masses.push_back(share);
    }
    compound->calculatePrincipalAxisTransform(masses.data(), built.principal, built.inertia);
    // The call above only computes the frame; the children must be moved into it so that the
    // compound's origin is the centre of mass.
    btTransform toPrincipal = built.principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
    // The loop passes false to skip the bounds for each child, so they are computed once here.
    compound->recalculateLocalAabb();
    built.shape = std::move(compound);
    return built;
}

}  // namespace Engine::PhysicsDetail
