/*
 * Builds a world from nothing, drives it with scripted pushes for 1000 steps and folds the final
 * body poses into one hash. Two runs with the same push must give the same hash, and a third with
 * a slightly different push must not, which shows the hash notices small changes.
 */
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace PhysicsTest;

namespace {

std::uint64_t Mix(std::uint64_t hash, float v)
{
    // Takes the raw bits, not the value, so a difference in the last bit counts and even 0 and -0
    // hash differently.
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

// A jointed chain swung by accelerations over a pile of boxes: contacts, joints and controllers.
std::uint64_t RunScene(float push)
{
    PhysicsWorld world;
    AddGround(world);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 6; ++i)
        bodies.push_back(AddBox(world, static_cast<ColliderId>(10 + i), {0.1f * i, 0.3f + 0.55f * i, 0.05f * i}));
    for (int i = 0; i < 6; ++i) {
        BodyId link = AddBox(world, static_cast<ColliderId>(30 + i), {-1.0f, 3.0f - 0.4f * i, 0}, {0.1f, 0.3f, 0.1f});
        JointSettings joint;
        joint.body = link;
        // For i = 0 bodies.back() is still the top box of the pile; after that it is the previous
        // link.
        joint.connectedBody = i == 0 ? 0 : bodies.back();
        joint.anchor = {0, 0.2f, 0};
        joint.type = i % 2 ? JointType::Hinge : JointType::ConeTwist;
        world.AddJoint(joint);
        bodies.push_back(link);
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (int step = 0; step < 1000; ++step) {
        // An acceleration lasts one step, so it is added again before each Step.
        world.AddAcceleration(bodies.back(), {push * std::sin(step * 0.05f), 0, push * std::cos(step * 0.031f)});
        world.AddAngularAcceleration(bodies[8], {0, push, 0});
        world.Step();
    }
    for (BodyId body : bodies) {
        Vector3 p = world.GetPosition(body);
        Quaternion q = world.GetRotation(body);
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash = Mix(hash, v);
    }
    return hash;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPoses)
{
    std::uint64_t first = RunScene(40);
    EXPECT_EQ(RunScene(40), first);
    EXPECT_NE(RunScene(40.001f), first);
}

}  // namespace
