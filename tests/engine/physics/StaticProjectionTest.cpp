// Bodies driven into static geometry end every step out of it, their chains' joints still closed.

#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PhysicsTest;

namespace {

// How far the body's lowest point is below y = 0, the ground's top face. It is negative while the
// body is above it.
float Depth(const PhysicsWorld& world, BodyId body) { return -world.GetBounds(body).min.y; }

// Distance in world space between a joint's two anchor points, each given in its own body's frame.
// A closed joint gives 0.
float Gap(const PhysicsWorld& world, BodyId child, Vector3 anchor, BodyId parent, Vector3 anchorOnParent)
{
    auto at = [&](BodyId body, Vector3 local) { return world.GetPosition(body) + world.GetRotation(body) * local; };
    return Vector3::Distance(at(child, anchor), at(parent, anchorOnParent));
}

// A leg as the fighters have it: a 27 kg pelvis on an 8 kg leg on a 1 kg foot, standing.
struct Leg {
    PhysicsWorld world;
    BodyId foot, leg, pelvis;

    explicit Leg(float staticProjectionDepth) : world(WithDepth(staticProjectionDepth))
    {
        AddGround(world);
        // Half of 0.06 is 0.03, so the sole starts exactly on the ground.
        foot = AddBox(world, 2, {0, 0.03f, 0}, {0.10f, 0.06f, 0.24f}, 1);
        ShapeSettings capsule;
        capsule.type = ShapeType::Capsule;
        capsule.collider = 3;
        capsule.radius = 0.07f;
        capsule.height = 0.9f;
        leg = world.AddBody(Body(BodyType::Dynamic, {0, 0.5f, 0}, 8), {&capsule, 1});
        pelvis = AddBox(world, 4, {0, 1.0f, 0}, {0.3f, 0.18f, 0.18f}, 27);
        JointSettings ankle;
        ankle.type = JointType::Hinge;
        ankle.body = foot;
        ankle.connectedBody = leg;
        // The foot's centre is at 0.03, so the ankle is at 0.09. On the leg that is 0.09 - 0.5 =
        // -0.41, the anchor the test measures from.
        ankle.anchor = {0, 0.06f, 0};
        ankle.lowLimit = -40;
        ankle.highLimit = 40;
        ankle.projectionDistance = 0.01f;
        // The hip starts as a copy, so it shares the ankle's limits and projection distance.
        JointSettings hip = ankle;
        hip.type = JointType::ConeTwist;
        hip.body = leg;
        hip.connectedBody = pelvis;
        hip.anchor = {0, 0.41f, 0};
        hip.axis = {0, 1, 0};
        world.AddJoint(ankle);
        world.AddJoint(hip);
    }
    // Builds the settings in one expression, because the world is constructed in the initializer
    // list.
    static PhysicsWorld::Settings WithDepth(float depth)
    {
        PhysicsWorld::Settings s;
        s.staticProjectionDepth = depth;
        return s;
    }
};

TEST(PhysicsStaticProjection, ALightFootUnderASlammedBodyStaysOutOfTheGround)
{
    // A sudden 3000 N push on the pelvis, as a sword arm's reaction slams a fighter down.
    for (float limit : {0.01f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(limit);
        Leg rig(limit);
        // The leg settles under its own weight before the push begins.
        for (int i = 0; i < 50; ++i) rig.world.Step();
        float deepest = 0, widest = 0;
        for (int i = 0; i < 100; ++i) {
            // Force over mass, 3000 / 27, is about 111 m/s² downwards, added again before each
            // step.
            rig.world.AddAcceleration(rig.pelvis, {0, -3000.0f / 27.0f, 0});
            rig.world.Step();
            // The worst value over all steps counts, so a brief dip fails too.
            deepest = std::max({deepest, Depth(rig.world, rig.foot), Depth(rig.world, rig.leg)});
            widest = std::max(widest, Gap(rig.world, rig.foot, {0, 0.06f, 0}, rig.leg, {0, -0.41f, 0}));
        }
        if (std::isfinite(limit)) {
            EXPECT_LT(deepest, limit + 0.002f);
            EXPECT_LT(widest, 0.0101f) << "the ankle moved out with the foot";
        } else {
            // Without the limit the same push sinks the leg over 5 cm, which shows the load is
            // hard enough to test the first case.
            EXPECT_GT(deepest, 0.05f) << "the solver alone lets the foot in";
        }
    }
}

TEST(PhysicsStaticProjection, AFastBodyEndsItsStepOnTheSurface)
{
    // 20 m/s: one substep carries it 10 cm, deeper than the box is thick.
    PhysicsWorld world;
    AddGround(world);
    // The underside starts at 0.15, so at 10 cm a substep the box is above the ground after one
    // and inside it after two.
    const BodyId box = AddBox(world, 2, {0, 0.2f, 0}, {0.3f, 0.1f, 0.3f});
    world.SetVelocity(box, {0, -20, 0});
    float deepest = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step();
        deepest = std::max(deepest, Depth(world, box));
    }
    EXPECT_LT(deepest, world.GetSettings().staticProjectionDepth + 0.002f);
    // Lying flat on the surface, the box has its top near 0.1.
    EXPECT_GT(world.GetBounds(box).max.y, 0.05f) << "it stays above the ground, not pushed through";
}

}  // namespace
