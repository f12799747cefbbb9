#pragma once
// Small builders shared by the physics world tests.

#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace PhysicsTest {

using namespace Engine;

inline ShapeSettings Box(ColliderId id, Vector3 size, Vector3 position = {})
{
    ShapeSettings s;
    s.type = ShapeType::Box;
    s.collider = id;
    s.size = size;
    s.position = position;
    return s;
}

inline ShapeSettings Sphere(ColliderId id, float radius, Vector3 position = {})
{
    ShapeSettings s;
    s.type = ShapeType::Sphere;
    s.collider = id;
    s.radius = radius;
    s.position = position;
    return s;
}

inline BodySettings Body(BodyType type, Vector3 position, float mass = 1.0f)
{
    BodySettings b;
    b.type = type;
    b.position = position;
    b.mass = mass;
    return b;
}

// A 40 m box whose top face is y = 0, collider id 1.
inline BodyId AddGround(PhysicsWorld& world, int layer = 0)
{
    BodySettings b = Body(BodyType::Static, {0, -1, 0});
    b.layer = layer;
    ShapeSettings ground = Box(1, {40, 2, 40});
    return world.AddBody(b, {&ground, 1});
}

inline BodyId AddBox(PhysicsWorld& world, ColliderId id, Vector3 position, Vector3 size = {0.5f, 0.5f, 0.5f},
                     float mass = 1.0f)
{
    ShapeSettings box = Box(id, size);
    return world.AddBody(Body(BodyType::Dynamic, position, mass), {&box, 1});
}

// The reports of this step for one collider pair, in either order.
inline std::vector<ContactReport> ReportsFor(const PhysicsWorld& world, ColliderId a, ColliderId b)
{
    std::vector<ContactReport> out;
    for (const ContactReport& r : world.Contacts())
        if ((r.colliderA == a && r.colliderB == b) || (r.colliderA == b && r.colliderB == a)) out.push_back(r);
    return out;
}

}  // namespace PhysicsTest
