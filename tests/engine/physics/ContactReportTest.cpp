#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Hit effects go where a pair's first point is: every point must come from the latest substep,
// however many there are, not pile up from each of them.
TEST(PhysicsContacts, APairReportsThePointsOfItsLatestSubstepOnly)
{
    for (int substeps : {1, 2, 4, 8}) {
        SCOPED_TRACE(testing::Message() << substeps << " substeps");
        PhysicsWorld::Settings settings;
        settings.substeps = substeps;
        PhysicsWorld world(settings);
        AddGround(world);
        AddBox(world, 7, {0, 0.06f, 0}, {0.5f, 0.1f, 0.5f});
        auto points = [&] {
            auto reports = ReportsFor(world, 1, 7);
            std::vector<ContactPointData> out;
            if (reports.size() == 1)
                out.assign(world.ContactPoints().begin() + reports[0].firstPoint,
                           world.ContactPoints().begin() + reports[0].firstPoint + reports[0].pointCount);
            return out;
        };
        for (int i = 0; i < 50; ++i) {
            world.Step();
            ASSERT_LE(points().size(), 4u) << "a box on a plane touches at its four corners at most, step " << i;
        }
        ASSERT_GE(points().size(), 3u) << "resting flat";

        // A ball rolling at 10 m/s touches the ground right under its centre in every substep, a
        // little further on in each: the points must be those of the latest.
        BodyId ball = world.AddBody(Body(BodyType::Dynamic, {0, 0.3f, 3}), std::vector{Sphere(8, 0.3f)});
        for (int i = 0; i < 20; ++i) world.Step();
        world.SetVelocity(ball, {10, 0, 0});
        const float before = world.GetPosition(ball).x;
        world.Step();
        const float after = world.GetPosition(ball).x;
        const float perSubstep = (after - before) / static_cast<float>(substeps);
        ASSERT_GT(after - before, 0.15f);
        auto reports = ReportsFor(world, 1, 8);
        ASSERT_EQ(reports.size(), 1u);
        ASSERT_EQ(reports[0].pointCount, 1);
        const float x = world.ContactPoints()[static_cast<size_t>(reports[0].firstPoint)].point.x;
        EXPECT_LT(std::fabs(x - after), 1.5f * perSubstep) << "point at x " << x << ", ball from " << before << " to " << after;
    }
}

TEST(PhysicsContacts, TouchInAnEarlySubstepStillCounts)
{
    PhysicsWorld world;  // the default two substeps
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

// A 6 cm capsule, collider 1, upright at the origin.
ShapeSettings ForearmCapsule()
{
    ShapeSettings capsule;
    capsule.type = ShapeType::Capsule;
    capsule.collider = 1;
    capsule.radius = 0.03f;
    capsule.height = 0.5f;
    return capsule;
}

// How many of twenty passes of a 1 cm blade across a 6 cm capsule, each at a different phase of
// the step, are reported.
int ThinBladeHits(int substeps, bool continuous, float speed)
{
    int seen = 0;
    for (int trial = 0; trial < 20; ++trial) {
        PhysicsWorld::Settings settings;
        settings.gravity = {};
        settings.substeps = substeps;
        PhysicsWorld world(settings);
        ShapeSettings capsule = ForearmCapsule();
        world.AddBody(Body(BodyType::Static, {0, 0, 0}), {&capsule, 1});
        float start = -0.3f - speed * 0.02f * static_cast<float>(trial) / 20.0f;
        ShapeSettings blade = Box(2, {0.01f, 0.05f, 0.8f});
        BodySettings sword = Body(BodyType::Dynamic, {start, 0, 0}, 0.5f);
        sword.continuousCollision = continuous;
        BodyId id = world.AddBody(sword, {&blade, 1});
        world.SetVelocity(id, {speed, 0, 0});
        bool hit = false;
        for (int i = 0; i < 8 && !hit; ++i) {
            world.Step();
            hit = !ReportsFor(world, 1, 2).empty();
        }
        seen += hit ? 1 : 0;
    }
    return seen;
}

TEST(PhysicsContacts, ThinFastBladeCrossingACapsuleIsSeen)
{
    struct Case {
        int substeps;
        bool continuous;
        float speed;
    };
    for (Case c : {Case{4, false, 10}, Case{2, true, 10}, Case{1, true, 10}, Case{2, true, 30}}) {
        SCOPED_TRACE(testing::Message() << c.substeps << " substeps, continuous " << c.continuous << ", " << c.speed << " m/s");
        EXPECT_GE(ThinBladeHits(c.substeps, c.continuous, c.speed), 19);
    }
    // The sweep is what keeps them: without it two substeps lose several.
    EXPECT_LT(ThinBladeHits(2, false, 10), 19);
}

// A blade spun about its middle, its centre still: only the tip's arc crosses the target, which no
// substep finds the blade touching. The sweep must take the turn into account, and the whole of a
// target that only reaches into the blade's plane with its end.
TEST(PhysicsContacts, ASpinningBladesTipIsSeenAtTheEdgeOfItsReach)
{
    struct Case {
        const char* name;
        ShapeSettings target;
        float height;  // of the target's centre above the blade's plane
    };
    // A bar standing 1 m tall whose lowest 2 cm cross the blade's plane.
    const Case cases[] = {{"capsule", ForearmCapsule(), 0.0f}, {"tall bar", Box(1, {0.02f, 1.0f, 0.02f}), 0.48f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld::Settings settings;
        settings.gravity = {};
        PhysicsWorld world(settings);
        // At 0.3 rad round from the blade's start, 0.37 m out; the substeps see the blade at 0 and 0.6 rad.
        world.AddBody(Body(BodyType::Static, {0.37f * std::sin(0.3f), c.height, 0.37f * std::cos(0.3f)}), {&c.target, 1});
        ShapeSettings blade = Box(2, {0.01f, 0.05f, 0.8f});
        BodySettings sword = Body(BodyType::Dynamic, {0, 0, 0}, 0.5f);
        sword.continuousCollision = true;
        sword.maxAngularVelocity = 100;
        BodyId id = world.AddBody(sword, {&blade, 1});
        world.SetAngularVelocity(id, {0, 60, 0});  // 1.2 rad in the step
        world.Step();
        EXPECT_EQ(ReportsFor(world, 1, 2).size(), 1u);
    }
}

// A swept touch is a normal report: Begin with a point on the capsule, then End, and nothing for
// a body the layers keep apart.
TEST(PhysicsContacts, SweptTouchesReportLikeContacts)
{
    PhysicsWorld::Settings settings;
    settings.gravity = {};
    settings.substeps = 1;
    PhysicsWorld world(settings);
    ShapeSettings capsule = ForearmCapsule();
    world.AddBody(Body(BodyType::Static, {0, 0, 0}), {&capsule, 1});
    BodySettings ghost = Body(BodyType::Static, {0, 0, 0.2f});
    ghost.layer = 3;
    ShapeSettings ghostShape = Box(3, {0.06f, 0.5f, 0.06f});
    world.AddBody(ghost, {&ghostShape, 1});
    world.SetLayerCollision(3, 0, false);
    ShapeSettings blade = Box(2, {0.01f, 0.05f, 0.8f});
    BodySettings sword = Body(BodyType::Dynamic, {-0.1f, 0, 0}, 0.5f);
    sword.continuousCollision = true;
    BodyId id = world.AddBody(sword, {&blade, 1});
    world.SetVelocity(id, {10, 0, 0});  // 0.2 m per step: from x = -0.1 to 0.1 through the capsule
    world.Step();
    std::vector<ContactReport> hit = ReportsFor(world, 1, 2);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].phase, ContactPhase::Begin);
    ASSERT_EQ(hit[0].pointCount, 1);
    const ContactPointData& p = world.ContactPoints()[static_cast<size_t>(hit[0].firstPoint)];
    EXPECT_NEAR(p.point.x, -0.03f, 0.01f);
    EXPECT_LT(hit[0].relativeVelocity.x, -9.0f);  // capsule minus blade
    EXPECT_TRUE(ReportsFor(world, 2, 3).empty());
    world.Step();
    hit = ReportsFor(world, 1, 2);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].phase, ContactPhase::End);
}

}  // namespace
