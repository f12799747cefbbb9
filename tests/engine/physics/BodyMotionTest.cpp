#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PhysicsTest;

namespace {

PhysicsWorld::Settings NoGravity(int substeps = 4)
{
    PhysicsWorld::Settings s;
    s.gravity = {};
    s.substeps = substeps;
    return s;
}

TEST(PhysicsBody, AccelerationsIgnoreMassAndInertia)
{
    PhysicsWorld world(NoGravity());
    BodyId light = AddBox(world, 10, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, 1.0f);
    BodyId heavy = AddBox(world, 20, {5, 0, 0}, {1.0f, 2.0f, 0.5f}, 80.0f);
    const Vector3 a(3, -2, 1), alpha(0.5f, 4, -1);
    for (BodyId body : {light, heavy}) {
        world.SetDrag(body, 0, 0);
        world.AddAcceleration(body, a);
        world.AddAngularAcceleration(body, alpha);
    }
    world.Step();
    for (BodyId body : {light, heavy}) {
        EXPECT_LT((world.GetVelocity(body) - a * 0.02f).magnitude(), 1e-6f);
        // Loose only for the gyroscopic term; an inertia-weighted change would be off by far more.
        EXPECT_LT((world.GetAngularVelocity(body) - alpha * 0.02f).magnitude(), 1e-4f);
    }
    // Accelerations last one fixed step only.
    Vector3 v = world.GetVelocity(heavy);
    world.Step();
    EXPECT_LT((world.GetVelocity(heavy) - v).magnitude(), 1e-7f);
}

TEST(PhysicsBody, AngularVelocityIsCappedPerBody)
{
    PhysicsWorld world(NoGravity());
    BodyId capped = AddBox(world, 10, {0, 0, 0});
    BodyId free = AddBox(world, 20, {5, 0, 0});
    world.SetMaxAngularVelocity(capped, 10);
    world.SetMaxAngularVelocity(free, 100);
    for (BodyId body : {capped, free}) {
        world.SetDrag(body, 0, 0);
        world.SetAngularVelocity(body, {0, 50, 0});
    }
    world.Step();
    EXPECT_NEAR(world.GetAngularVelocity(capped).magnitude(), 10.0f, 1e-3f);
    EXPECT_NEAR(world.GetAngularVelocity(free).magnitude(), 50.0f, 1e-2f);
    // A controller pushing harder every step still meets the cap.
    world.AddAngularAcceleration(capped, {0, 0, 5000});
    world.Step();
    EXPECT_LE(world.GetAngularVelocity(capped).magnitude(), 10.0f + 1e-3f);
}

TEST(PhysicsBody, BoundsHugTheCollidersOfATurnedBody)
{
    PhysicsWorld world(NoGravity());
    // Two unit boxes, each turned 45° about z within the body, which is turned 45° more: the
    // boxes stand square in the world, their centres at ±(√½, √½).
    ShapeSettings shapes[] = {Box(10, {1, 1, 1}, {1, 0, 0}), Box(11, {1, 1, 1}, {-1, 0, 0})};
    for (ShapeSettings& shape : shapes)
        shape.rotation = Quaternion::Euler(0, 0, 45);
    BodySettings settings = Body(BodyType::Dynamic, {0, 5, 0});
    settings.rotation = Quaternion::Euler(0, 0, 45);
    const BodyId body = world.AddBody(settings, shapes);
    const BodyBounds bounds = world.GetBounds(body);
    const float c = std::sqrt(0.5f);
    EXPECT_NEAR(bounds.min.x, -c - 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.max.x, c + 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.min.y, 5 - c - 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.max.y, 5 + c + 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.min.z, -0.5f, 1e-3f);
    EXPECT_NEAR(bounds.max.z, 0.5f, 1e-3f);

    // A capsule tipped 45°: its ends' spheres, not a box around it.
    ShapeSettings capsule;
    capsule.type = ShapeType::Capsule;
    capsule.collider = 12;
    capsule.radius = 0.1f;
    capsule.height = 1.0f;
    const BodyId tipped = world.AddBody(settings, {&capsule, 1});
    const float reach = 0.4f * c + 0.1f;
    EXPECT_NEAR(world.GetBounds(tipped).min.y, 5 - reach, 1e-3f);
    EXPECT_NEAR(world.GetBounds(tipped).max.x, reach, 1e-3f);
}

TEST(PhysicsBody, ObjectPoseIsKeptApartFromTheCentreOfMass)
{
    PhysicsWorld world(NoGravity());
    // Two unequal boxes: the centre of mass lies towards the big one.
    ShapeSettings shapes[] = {Box(10, {1, 1, 1}, {1, 0, 0}), Box(11, {0.5f, 0.5f, 0.5f}, {-1, 0, 0})};
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    BodySettings settings = Body(BodyType::Dynamic, {2, 3, 4});
    settings.rotation = turn;
    BodyId body = world.AddBody(settings, shapes);
    EXPECT_LT((world.GetPosition(body) - Vector3(2, 3, 4)).magnitude(), 1e-5f);
    EXPECT_TRUE(world.GetRotation(body) == turn);
    float comX = (1.0f - 0.125f) / 1.125f;
    EXPECT_LT((world.GetCenterOfMass(body) - (Vector3(2, 3, 4) + turn * Vector3(comX, 0, 0))).magnitude(), 1e-4f);

    // Rebuilding the shape moves the centre of mass, not the object; a lone tilted collider is
    // the body's own frame and the object keeps its rotation.
    ShapeSettings one = Box(10, {1, 1, 1}, {1, 0, 0});
    one.rotation = Quaternion::Euler(0, 0, 30);
    world.SetShapes(body, {&one, 1});
    EXPECT_LT((world.GetPosition(body) - Vector3(2, 3, 4)).magnitude(), 1e-5f);
    EXPECT_TRUE(world.GetRotation(body) == turn);
    EXPECT_LT((world.GetCenterOfMass(body) - (Vector3(2, 3, 4) + turn * Vector3(1, 0, 0))).magnitude(), 1e-4f);
}

TEST(PhysicsBody, GravityDragAndKinematicSettings)
{
    PhysicsWorld world;
    BodyId falling = AddBox(world, 10, {0, 10, 0});
    BodyId floating = AddBox(world, 11, {3, 10, 0});
    BodyId dragged = AddBox(world, 12, {6, 10, 0});
    BodyId kinematic = AddBox(world, 13, {9, 10, 0});
    world.SetDrag(falling, 0, 0);
    world.SetUseGravity(floating, false);
    world.SetUseGravity(dragged, false);
    world.SetDrag(dragged, 1.0f, 0);
    world.SetVelocity(dragged, {1, 0, 0});
    world.SetBodyType(kinematic, BodyType::Kinematic);
    for (int i = 0; i < 50; ++i) world.Step();  // one second
    EXPECT_NEAR(world.GetVelocity(falling).y, -9.81f, 1e-3f);
    EXPECT_EQ(world.GetVelocity(floating).sqrMagnitude(), 0.0f);
    EXPECT_NEAR(world.GetVelocity(dragged).x, std::exp(-1.0f), 1e-3f);
    EXPECT_LT((world.GetPosition(kinematic) - Vector3(9, 10, 0)).magnitude(), 1e-6f);
}

}  // namespace
