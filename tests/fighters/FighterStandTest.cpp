// The ragdoll and its control on the real content: structure, standing, sword geometry, determinism.

#include "fighters/lab/DuelStage.h"
#include "fighters/lab/FighterProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// Each part is fetched by its own accessor and must exist. The count of 13 in Rigidbodies then
// shows that the list here leaves none out.
TEST(FighterContent, TheRagdollHasThirteenBodiesOfAboutSeventyKilograms)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", 0.0f);
    ASSERT_NE(hero, nullptr);
    stage.Start();
    const Man::BodyParts& p = hero->man->Parts();
    float mass = 0;
    for (Rigidbody* part : {p.Head(), p.LeftForearm(), p.RightForearm(), p.LeftUpperArm(), p.RightUpperArm(),
                            p.LeftHand(), p.RightHand(), p.Pelvis(), p.Chest(), p.LeftFoot(), p.RightFoot(),
                            p.LeftLeg(), p.RightLeg()}) {
        ASSERT_NE(part, nullptr);
        mass += part->mass;
    }
    // The parts together must weigh between 65 and 75 kg.
    EXPECT_NEAR(mass, 70.0f, 5.0f);
    EXPECT_EQ(hero->man->Rigidbodies().size(), 13u);
    EXPECT_EQ(hero->man->SwordHandRigidbody(), p.RightHand());
    EXPECT_TRUE(hero->ToRight()) << "the hero faces +x";
    // Left foot rear, right foot front, along the facing direction.
    EXPECT_LT(p.LeftFoot()->position().x, p.RightFoot()->position().x);
}

TEST(FighterContent, TheSwordTipAndTheHandFrameConversionsAgree)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", 0.0f);
    stage.Start();
    // 20 steps of 0.02 s let the body move off its spawn pose, so the frames are compared on a
    // live pose.
    for (int i = 0; i < 20; ++i) stage.Step();
    Sword* sword = hero->man->HeldSword();
    ASSERT_NE(sword, nullptr);
    // The fighter and the sword each report the tip in their own way; the two may differ by at
    // most a centimetre.
    EXPECT_LT(Vector3::Distance(hero->SwordTipPosition(), sword->TipPosition()), 0.01f);
    const Vector3 p{0.3f, 1.2f, -0.4f};
    const Man& man = *hero->man;
    // Converting a point into the hand's frame and back must return it, whatever the pose.
    EXPECT_LT(Vector3::Distance(man.ConvertSwordHandLocalOffsetToWorldPoint(man.ConvertWorldPointToSwordHandLocalOffset(p)), p), 1e-5f);
    const float bladeLength = Vector3::Distance(sword->TipPosition(), hero->SwordHandPosition());
    // A change of frame by rotation and shift keeps lengths, so the tip's offset in the hand frame
    // is as long as the blade measured in the world.
    EXPECT_NEAR(man.HandToSwordTipLocal().magnitude(), bladeLength, 1e-3f);
}

TEST(FighterControl, AFighterAloneStandsWithItsPelvisAtTheGoalHeight)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", 0.0f);
    stage.Start();
    float errMax = 0;
    for (int i = 0; i < 250; ++i) {
        stage.Step();
        // The first second is left out while the fighter settles; after that the worst error
        // counts, so one bad step among the remaining four seconds fails the test.
        if (stage.Time() > 1.0f) errMax = std::max(errMax, std::fabs(FighterProbe::PelvisHeightError(*hero, stage.Settings())));
    }
    EXPECT_LT(errMax, 0.03f);
    EXPECT_FALSE(FighterProbe::Fallen(*hero));
    // Spread over some 70 kg, 300 N·s is a change of about 4.3 m/s. The fighter then has 150
    // steps, three seconds, to find its balance.
    FighterProbe::Shove(*hero->man->Parts().Chest(), {300.0f, 0, 0});
    for (int i = 0; i < 150; ++i) stage.Step();
    EXPECT_FALSE(FighterProbe::Fallen(*hero)) << "recovers from a 300 N·s shove";
}

TEST(FighterControl, TheSameInputsGiveBitIdenticalPoses)
{
    // Each run builds its own stage, so anything left over from the first run that affects the
    // second would change the hash.
    auto run = [] {
        DuelStage stage;
        Player* hero = stage.Spawn("Fighters/Hero", -0.8f);
        Player* enemy = stage.Spawn("Fighters/Enemy", 0.8f);
        stage.Start();
        for (int i = 0; i < 1000; ++i) {
            // After a second of standing, play starts for each fighter from where its own sword
            // tip is.
            if (i == 50) {
                hero->OnStartPlay(hero->SwordTipPosition());
                enemy->OnStartPlay(enemy->SwordTipPosition());
            }
            if (i > 50) {
                // Time comes from the step number, not a clock, so both runs feed identical
                // numbers.
                const float t = (i - 50) * 0.02f;
                // The hero's target swings between x = -0.4 and 0.8 and the enemy's between -0.8
                // and 0.4. The sweeps overlap in the middle, where the swords can meet.
                hero->MoveSword({0.2f + 0.6f * std::sin(4 * t), 1.4f + 0.6f * std::cos(4 * t), 0});
                enemy->MoveSword({-0.2f - 0.6f * std::sin(5 * t), 1.4f + 0.5f * std::cos(5 * t), 0});
            }
            stage.Step();
        }
        // Without the factor 31 two equal hashes would cancel to zero, and swapped poses would go
        // unnoticed.
        return FighterProbe::PoseHash(*hero) ^ (FighterProbe::PoseHash(*enemy) * 31);
    };
    EXPECT_EQ(run(), run());
}

// Tuning edges the shipped content does not reach.
TEST(FighterControl, ThePelvisGoalNeverSinksBelowThreeTenthsHoweverShortTheLegs)
{
    DuelStage stage;
    // Both values are set before Spawn, so the fighter is built with them. They ask for a pelvis
    // far below 0.3, which makes the lower limit decide the goal.
    stage.MutableSettings().pelvisPositionY = 0.1f;
    stage.MutableSettings().defaultStride = 0.1f;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    stage.Start();
    for (int i = 0; i < 50; ++i) {
        stage.Step();
        // Checked at each step because the limit must hold throughout, not only once the fighter
        // has settled.
        ASSERT_FLOAT_EQ(fighter->LastPelvisGoal().y, 0.3f) << "step " << i;
    }
}

TEST(FighterControl, StrideFactorsOutsideZeroToOneActAsClamped)
{
    // The feet's goals, and with them the pelvis goal, must be those of the clamped factors.
    auto pelvisGoals = [](float rear, float front) {
        DuelStage stage;
        stage.MutableSettings().rearStrideFactor = rear;
        stage.MutableSettings().frontStrideFactor = front;
        Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
        stage.Start();
        // Play has to be started before MoveSword gives the hand its target.
        fighter->OnStartPlay(fighter->SwordTipPosition());
        fighter->MoveSword({0.6f, 1.3f, 0.0f}); // the hand, and so the stride, reaches forward
        std::vector<Vector3> goals;
        for (int i = 0; i < 60; ++i) {
            stage.Step();
            goals.push_back(fighter->LastPelvisGoal());
        }
        return goals;
    };
    // The first case clamps both factors, the second only the rear and the third only the front,
    // so each limit is also tested alone.
    const struct {
        float rear, front, clampedRear, clampedFront;
    } cases[] = {{-1.0f, 2.0f, 0.0f, 1.0f}, {-0.25f, 0.5f, 0.0f, 0.5f}, {0.4f, 1.7f, 0.4f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rear " << c.rear << ", front " << c.front);
        const std::vector<Vector3> got = pelvisGoals(c.rear, c.front);
        const std::vector<Vector3> clamped = pelvisGoals(c.clampedRear, c.clampedFront);
        // Exact equality is fair here because equal inputs give identical runs; any difference
        // comes from the factors. Both lists hold 60 goals, one for each step.
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].x, clamped[i].x) << "step " << i;
            ASSERT_EQ(got[i].y, clamped[i].y) << "step " << i;
        }
    }
}

}  // namespace
