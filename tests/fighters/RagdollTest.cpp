// The ragdoll as a body: cut legs bring it down for good, and scaled fighters hold together.

#include "engine/physics/scene/Physics.h"
#include "fighters/lab/DuelStage.h"
#include "fighters/lab/JointGaps.h"
#include "fighters/lab/SwingingDuel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

TEST(Ragdoll, AFighterWhoseLegsAreCutFallsAndStaysDownWhileItsSwordReachesUp)
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    ASSERT_NE(fighter, nullptr);
    stage.Start();
    for (int i = 0; i < 50; ++i)
        stage.Step();
    const Vector3 hand = fighter->SwordHandPosition();
    fighter->OnStartPlay(hand + (fighter->SwordTipPosition() - hand) * 0.7f);
    const Man::BodyParts& parts = fighter->man->Parts();
    ASSERT_TRUE(fighter->OnDamage(parts.LeftLeg(), 100.0f));
    ASSERT_TRUE(fighter->OnDamage(parts.RightLeg(), 100.0f));
    fighter->MoveSword({0.5f, 1.8f, 0}); // the sword keeps pulling up, where it hung the body before
    float pelvisHighest = 0;
    for (int i = 0; i < 150; ++i) {
        stage.Step();
        if (stage.Time() > 2.0f) pelvisHighest = std::max(pelvisHighest, parts.Pelvis()->position().y);
    }
    EXPECT_LT(pelvisHighest, 0.35f);
}

TEST(Ragdoll, CutPartsThatFallOutOfTheArenaAreRemovedAndNothingElse)
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    ASSERT_NE(fighter, nullptr);
    stage.Start();
    for (int i = 0; i < 10; ++i) stage.Step();
    const Man::BodyParts& parts = fighter->man->Parts();
    fighter->OnDamage(parts.Head(), 100.0f);
    fighter->OnDamage(parts.LeftHand(), 100.0f);
    stage.Step();
    // The head went over the edge; the hand fell on the floor; the foot is still on its leg.
    for (Rigidbody* part : {parts.Head(), parts.LeftFoot()}) part->transform().SetPosition({0, -30, 0});
    for (int i = 0; i < 3; ++i) stage.Step();
    EXPECT_FALSE(parts.Head()->gameObject().activeInHierarchy());
    EXPECT_TRUE(parts.LeftHand()->gameObject().activeInHierarchy());
    EXPECT_TRUE(parts.LeftFoot()->gameObject().activeInHierarchy());
    EXPECT_TRUE(parts.Pelvis()->gameObject().activeInHierarchy());
}

// The widest joint gap of a fighter of that size over its first half second of standing.
float WidestGapStanding(float scale)
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f, {}, scale);
    if (!fighter) return 1e9f;
    stage.Start();
    const JointGaps gaps(*fighter);
    float widest = 0;
    for (int i = 0; i < 25; ++i) {
        stage.Step();
        widest = std::max(widest, gaps.Widest());
    }
    return widest;
}

TEST(Ragdoll, ScaledFightersHoldTogetherAsWellAsUnscaledOnes)
{
    const float unscaled = WidestGapStanding(1.0f);
    for (float scale : {0.8f, 1.3f})
        EXPECT_LT(WidestGapStanding(scale), unscaled * scale + 0.01f) << "scale " << scale;
}

float FastestBody(const Player& p)
{
    float fastest = 0;
    for (const Man::Body& b : p.man->Rigidbodies())
        if (b) fastest = std::max(fastest, b->velocity().magnitude());
    return fastest;
}

TEST(Ragdoll, TheStanceNeitherFlingsAStartingFighterNorSlamsADroppedOne)
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    ASSERT_NE(fighter, nullptr);
    stage.Start();
    // The template does not stand at the stance's first goals: taking hold at once threw the
    // pelvis forward at 6 m/s (16 m/s with a derivative of the whole start error).
    stage.Step();
    EXPECT_LT(FastestBody(*fighter), 3.0f) << "start";
    for (int i = 0; i < 50; ++i) stage.Step();
    // Lifted 2 m and let go, it was pulled to the floor at kp times the full 2 m: 121 m/s. Then,
    fighter->transform().SetPosition(fighter->transform().position() + Vector3(0, 2, 0));
    for (const Man::Body& b : fighter->man->Rigidbodies()) {
        b->SetVelocity(Vector3::zero());
        b->SetAngularVelocity(Vector3::zero());
    }
    // pulled down at a bounded 0.3 m error all the way, it hit the floor at 47 m/s and went
    // 0.2 m into it; left to fall but taking hold at once 0.25 m up, it hit at 10 m/s and went
    // 6 cm in. Eased in again from where it lands, it lands at the 6.3 m/s of a free fall.
    float fastest = 0, deepest = 0;
    for (int i = 0; i < 150; ++i) {
        stage.Step();
        fastest = std::max(fastest, FastestBody(*fighter));
        deepest = std::max(deepest, stage.DeepestIntoGround());
    }
    EXPECT_LT(fastest, 7.0f) << "drop";
    EXPECT_LT(deepest, 0.05f) << "drop";
}

// Two fighters swinging through each other: the arms used to open 0.2 m at their joints (p99)
// as they whirled, the feet and pelvis then followed the hanging hand across the floor.
TEST(Ragdoll, JointsHoldInAClashAndAStandingFighterStaysWhereItStood)
{
    {
        SwingingDuel duel(true);
        float widest = 0, deepest = 0;
        for (int i = 0; i < 500; ++i) {
            duel.Step();
            widest = std::max(widest, duel.WidestJointGap());
            deepest = std::max(deepest, duel.stage.DeepestIntoGround());
        }
        EXPECT_LT(widest, 0.02f) << "clash";
        // The solver alone let a foot slammed by its body go 9 cm into the floor.
        EXPECT_LT(deepest, 0.05f) << "clash";
    }
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    ASSERT_NE(fighter, nullptr);
    stage.Start();
    const Vector3 start = fighter->CenterPosition();
    float drift = 0;
    for (int i = 0; i < 3000; ++i) {
        stage.Step();
        const Vector3 d = fighter->CenterPosition() - start;
        drift = std::max(drift, std::sqrt(d.x * d.x + d.z * d.z));
    }
    EXPECT_LT(drift, 0.15f) << "standing for 60 s";
}

}  // namespace
