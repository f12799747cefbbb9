#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace PhysicsTest;

namespace {

TEST(PhysicsContacts, RestingBoxBeginsOnceStaysWithoutFlickerAndEnds)
{
    for (int substeps : {1, 2, 4}) {
        SCOPED_TRACE(substeps);
        PhysicsWorld::Settings settings;
        settings.substeps = substeps;
        PhysicsWorld world(settings);
        BodyId ground = AddGround(world);
        BodyId box = AddBox(world, 7, {0, 0.6f, 0});
        std::vector<ContactPhase> phases;
        for (int i = 0; i < 500; ++i) {
            world.Step();
            auto reports = ReportsFor(world, 1, 7);
            ASSERT_LE(reports.size(), 1u);  // one report per pair per fixed step
            if (!reports.empty()) phases.push_back(reports[0].phase);
        }
        ASSERT_FALSE(phases.empty());
        EXPECT_EQ(phases.front(), ContactPhase::Begin);
        for (size_t i = 1; i < phases.size(); ++i) ASSERT_EQ(phases[i], ContactPhase::Stay) << "step " << i;

        auto last = ReportsFor(world, 1, 7);
        const ContactReport& r = last[0];
        EXPECT_EQ(r.colliderA, 1u);
        EXPECT_EQ(r.bodyA, ground);
        EXPECT_EQ(r.bodyB, box);
        ASSERT_GT(r.pointCount, 0);
        for (int p = 0; p < r.pointCount; ++p) {
            const ContactPointData& point = world.ContactPoints()[static_cast<size_t>(r.firstPoint + p)];
            EXPECT_LT(point.normal.y, -0.99f);  // from the box (B) towards the ground (A)
            EXPECT_NEAR(point.point.y, 0.0f, 0.01f);
        }

        world.SetPose(box, {0, 5, 0}, Quaternion());
        world.Step();
        auto end = ReportsFor(world, 1, 7);
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0].phase, ContactPhase::End);
        EXPECT_EQ(end[0].pointCount, 0);
        world.Step();
        EXPECT_TRUE(ReportsFor(world, 1, 7).empty());
    }
}

TEST(PhysicsContacts, TouchInAnEarlySubstepStillCounts)
{
    PhysicsWorld world;  // four substeps
    AddGround(world);
    BodyId ball = world.AddBody(Body(BodyType::Dynamic, {0, 0.3f, 0}), std::vector{Sphere(7, 0.3f)});
    world.SetUseGravity(ball, false);
    world.Step();
    ASSERT_EQ(ReportsFor(world, 1, 7).size(), 1u);
    // Leaving fast: the first substep still detects the contact, the later ones do not.
    world.SetVelocity(ball, {0, 8, 0});
    world.Step();
    auto reports = ReportsFor(world, 1, 7);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, ContactPhase::Stay);
    world.Step();
    reports = ReportsFor(world, 1, 7);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, ContactPhase::End);
}

TEST(PhysicsContacts, EachCompoundChildIsItsOwnPair)
{
    PhysicsWorld world;
    AddGround(world);
    // A bar standing on two feet; the middle collider never touches.
    std::vector shapes{Box(20, {0.2f, 0.2f, 0.2f}, {-1, 0, 0}), Box(21, {0.2f, 0.2f, 0.2f}, {1, 0, 0}),
                       Box(22, {2.2f, 0.1f, 0.2f}, {0, 0.3f, 0})};
    BodyId bar = world.AddBody(Body(BodyType::Dynamic, {0, 0.11f, 0}, 3), shapes);
    for (int i = 0; i < 30; ++i) world.Step();
    for (ColliderId foot : {20u, 21u}) {
        auto r = ReportsFor(world, 1, foot);
        ASSERT_EQ(r.size(), 1u) << foot;
        EXPECT_EQ(r[0].bodyB, bar);
    }
    EXPECT_TRUE(ReportsFor(world, 1, 22).empty());
}

TEST(PhysicsContacts, RemovedBodyEndsSilentlyAndFastApproachHasRelativeVelocity)
{
    PhysicsWorld world;
    AddGround(world);
    BodyId box = AddBox(world, 7, {0, 0.3f, 0});
    world.SetVelocity(box, {0, -3, 0});
    std::vector<ContactReport> hit;
    for (int i = 0; i < 5 && hit.empty(); ++i) {
        world.Step();
        hit = ReportsFor(world, 1, 7);
    }
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].phase, ContactPhase::Begin);
    EXPECT_GT(hit[0].relativeVelocity.y, 2.0f);  // ground minus box: the box came down fast
    world.RemoveBody(box);
    world.Step();
    EXPECT_TRUE(world.Contacts().empty());
}

// A 1 cm blade sweeping at 10 m/s across a 6 cm capsule, at twenty different phases of the step.
TEST(PhysicsContacts, ThinFastBladeCrossingACapsuleIsSeen)
{
    int seen = 0;
    for (int trial = 0; trial < 20; ++trial) {
        PhysicsWorld::Settings settings;
        settings.gravity = {};
        PhysicsWorld world(settings);
        ShapeSettings capsule;
        capsule.type = ShapeType::Capsule;
        capsule.collider = 1;
        capsule.radius = 0.03f;
        capsule.height = 0.5f;
        world.AddBody(Body(BodyType::Static, {0, 0, 0}), {&capsule, 1});
        float start = -0.3f - 0.2f * static_cast<float>(trial) / 20.0f;
        ShapeSettings blade = Box(2, {0.01f, 0.05f, 0.8f});
        BodyId sword = world.AddBody(Body(BodyType::Dynamic, {start, 0, 0}, 0.5f), {&blade, 1});
        world.SetVelocity(sword, {10, 0, 0});
        bool hit = false;
        for (int i = 0; i < 8 && !hit; ++i) {
            world.Step();
            hit = !ReportsFor(world, 1, 2).empty();
        }
        seen += hit ? 1 : 0;
    }
    EXPECT_GE(seen, 19);
}

}  // namespace
