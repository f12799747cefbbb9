#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PhysicsTest;

namespace {

// A static "chest" with a "head" held just above it, not touching, by a joint.
struct HeadOnChest {
    PhysicsWorld world;
    BodyId chest = 0;
    BodyId head = 0;
    JointId neck = 0;

    explicit HeadOnChest(JointType type, float headMass = 1.0f)
    {
        ShapeSettings chestBox = Box(1, {1, 1, 1});
        chest = world.AddBody(Body(BodyType::Static, {0, 1, 0}), {&chestBox, 1});
        head = AddBox(world, 2, {0, 1.8f, 0}, {0.5f, 0.5f, 0.5f}, headMass);
        JointSettings joint;
        joint.type = type;
        joint.body = head;
        joint.connectedBody = chest;
        joint.anchor = {0, -0.3f, 0};
        joint.axis = {0, 1, 0};
        joint.secondaryAxis = {1, 0, 0};
        neck = world.AddJoint(joint);
    }
};

TEST(PhysicsJoints, EveryTypeHoldsItsPart)
{
    for (JointType type : {JointType::Fixed, JointType::Hinge, JointType::ConeTwist, JointType::SixDof}) {
        SCOPED_TRACE(static_cast<int>(type));
        HeadOnChest rig(type);
        ASSERT_NE(rig.neck, 0u);
        for (int i = 0; i < 100; ++i) rig.world.Step();
        EXPECT_NEAR(rig.world.GetPosition(rig.head).y, 1.8f, 0.02f);
        EXPECT_FALSE(rig.world.IsJointBroken(rig.neck));
    }
}

TEST(PhysicsJoints, BreakForceZeroFreesThePartWhichStillCollidesWithItsNeighbour)
{
    HeadOnChest rig(JointType::ConeTwist);
    for (int i = 0; i < 10; ++i) rig.world.Step();
    rig.world.SetBreakForce(rig.neck, 0, 0);
    rig.world.Step();
    EXPECT_TRUE(rig.world.IsJointBroken(rig.neck));
    ASSERT_EQ(rig.world.JointsBrokenLastStep().size(), 1u);
    EXPECT_EQ(rig.world.JointsBrokenLastStep()[0], rig.neck);
    bool touched = false;
    for (int i = 0; i < 100; ++i) {
        rig.world.Step();
        touched = touched || !ReportsFor(rig.world, 1, 2).empty();
    }
    EXPECT_TRUE(rig.world.JointsBrokenLastStep().empty());
    EXPECT_TRUE(touched);
    // Resting on the chest's top (y 1.5) instead of falling through it.
    EXPECT_NEAR(rig.world.GetPosition(rig.head).y, 1.75f, 0.02f);
}

TEST(PhysicsJoints, BreaksOnlyUnderMoreThanItsBreakForce)
{
    struct Case {
        float breakForce, breakTorque;
        bool breaks;
    };
    // The head weighs 2 kg: the neck carries about 19.6 N and no torque. A limit may be
    // infinite (no limit at all) while the other still applies.
    const float none = std::numeric_limits<float>::infinity();
    const Case cases[] = {{10, 1e9f, true}, {40, 1e9f, false}, {1e9f, 1, false},
                          {10, none, true}, {40, none, false}, {none, none, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.breakForce << " N, " << c.breakTorque << " N·m");
        HeadOnChest rig(JointType::ConeTwist, 2.0f);
        rig.world.SetBreakForce(rig.neck, c.breakForce, c.breakTorque);
        for (int i = 0; i < 20; ++i) rig.world.Step();
        EXPECT_EQ(rig.world.IsJointBroken(rig.neck), c.breaks);
    }
    // An off-centre weight twists the joint: the torque limit applies too.
    HeadOnChest rig(JointType::Fixed, 2.0f);
    rig.world.SetShapes(rig.head, std::vector{Box(2, {0.5f, 0.5f, 0.5f}, {1.5f, 0, 0})});
    rig.world.SetBreakForce(rig.neck, none, 5);
    for (int i = 0; i < 20; ++i) rig.world.Step();
    EXPECT_TRUE(rig.world.IsJointBroken(rig.neck));
}

TEST(PhysicsJoints, RebuiltCompoundKeepsItsJointAnchor)
{
    // A hand hanging from a wrist; a sword appears in it, moving the hand's centre of mass.
    HeadOnChest rig(JointType::ConeTwist);
    std::vector withSword{Box(2, {0.5f, 0.5f, 0.5f}), Box(3, {0.05f, 0.05f, 1.2f}, {0, 0, 0.7f})};
    rig.world.SetShapes(rig.head, withSword);
    for (int i = 0; i < 100; ++i) rig.world.Step();
    Vector3 anchor = rig.world.GetPosition(rig.head) + rig.world.GetRotation(rig.head) * Vector3(0, -0.3f, 0);
    EXPECT_LT((anchor - Vector3(0, 1.5f, 0)).magnitude(), 0.02f);
}

TEST(PhysicsJoints, RemovingABodyRemovesItsJoints)
{
    HeadOnChest rig(JointType::Hinge);
    rig.world.RemoveBody(rig.chest);
    EXPECT_FALSE(rig.world.IsJointBroken(rig.neck));  // unknown now, not broken
    for (int i = 0; i < 50; ++i) rig.world.Step();
    EXPECT_LT(rig.world.GetPosition(rig.head).y, 0.0f);  // nothing holds or carries it any more
}

}  // namespace

namespace {

// A light two-link arm on a static shoulder with a heavy hand, the hand spun round fast: the
// solver alone lets the joints drift apart along the turn. The hand's joint is made first, so
// the chain's order has to come from the joints, not from when they were made.
struct SpunArm {
    PhysicsWorld world;
    BodyId links[3] = {};  // upper arm, forearm, hand

    explicit SpunArm(float projectionDistance)
    {
        world.SetLayerCollision(0, 0, false);  // only the joints act
        ShapeSettings shoulderBox = Box(1, {0.2f, 0.2f, 0.2f});
        BodyId shoulder = world.AddBody(Body(BodyType::Static, {0, 2, 0}), {&shoulderBox, 1});
        const float masses[3] = {0.5f, 0.4f, 8.0f};
        for (int i = 0; i < 3; ++i) {
            BodySettings link = Body(BodyType::Dynamic, {0.3f * static_cast<float>(i + 1), 2, 0}, masses[i]);
            link.maxAngularVelocity = 100.0f;
            ShapeSettings box = Box(static_cast<ColliderId>(2 + i), {0.3f, 0.05f, 0.05f});
            links[i] = world.AddBody(link, {&box, 1});
        }
        for (int i = 2; i >= 0; --i) {
            JointSettings j;
            j.type = JointType::ConeTwist;
            j.body = links[i];
            j.connectedBody = i == 0 ? shoulder : links[i - 1];
            j.anchor = {-0.15f, 0, 0};
            j.swing1Limit = j.swing2Limit = 170.0f;
            j.twistLimit = 170.0f;
            j.projectionDistance = projectionDistance;
            world.AddJoint(j);
        }
    }

    // The widest distance between the two anchors of a joint, now.
    float WidestGap() const
    {
        float widest = 0;
        for (int i = 0; i < 3; ++i) {
            const Vector3 anchor = world.GetPosition(links[i]) + world.GetRotation(links[i]) * Vector3(-0.15f, 0, 0);
            const Vector3 parentEnd = i == 0 ? Vector3(0, 2, 0) + Vector3(0.15f, 0, 0)
                                             : world.GetPosition(links[i - 1]) +
                                                   world.GetRotation(links[i - 1]) * Vector3(0.15f, 0, 0);
            widest = std::max(widest, (anchor - parentEnd).magnitude());
        }
        return widest;
    }

    float SpinWidestGap()
    {
        float widest = 0;
        for (int step = 0; step < 150; ++step) {
            const float t = 0.02f * static_cast<float>(step);
            const Vector3 goal(0.6f * std::cos(20 * t), 2 + 0.6f * std::sin(20 * t), 0.2f);
            const Vector3 toGoal = goal - world.GetPosition(links[2]);
            world.AddAcceleration(links[2], toGoal * 900.0f - world.GetVelocity(links[2]) * 30.0f);
            world.Step();
            widest = std::max(widest, WidestGap());
        }
        return widest;
    }
};

TEST(PhysicsJoints, ProjectionKeepsAHeavyHandOnItsLightArmInAFastSpin)
{
    SpunArm loose(std::numeric_limits<float>::infinity());
    const float looseGap = loose.SpinWidestGap();
    SpunArm held(0.01f);
    const float heldGap = held.SpinWidestGap();
    EXPECT_GT(looseGap, 0.05f) << "the spin should open the joints without projection";
    EXPECT_LT(heldGap, 0.0101f);
    // Held together, the hand still goes round: projection moves the light arm to it, not it back.
    const Vector3 hand = held.world.GetPosition(held.links[2]);
    EXPECT_GT((hand - Vector3(0, 2, 0)).magnitude(), 0.4f);
}

}  // namespace
