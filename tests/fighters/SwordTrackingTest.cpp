// The sword control on the real content: the blade point follows fast paths, the body lunges and
// crouches with the sword, and a fighter's blade passes through its own body only.

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/FighterLayers.h"
#include "fighters/lab/DuelStage.h"
#include "fighters/lab/SwordTracking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

TEST(SwordTracking, TheBladeFollowsACircleAtSwordSpeed)
{
    const SwordTracking::Figures f = SwordTracking::FollowCircle();
    ASSERT_GT(f.samples, 100);
    EXPECT_LE(f.Rms(), 0.10);
    EXPECT_LE(f.max, 0.25);
}

TEST(SwordTracking, TheBladeFollowsADrawnStrokeFromAStillSword)
{
    // Every step counts, the first ones too, in which the sword gets up to speed from rest: the
    // goal is 0.2 m away after the first step before the control has seen any error.
    float duration = 0;
    const SwordTracking::Figures f = SwordTracking::FollowStroke(0.0f, duration);
    ASSERT_GT(f.samples, 5);
    EXPECT_LE(f.Rms(), 0.10);
    EXPECT_LE(f.max, 0.25);
    const SwordTracking::Figures moving = SwordTracking::FollowStroke(0.04f, duration);
    EXPECT_LE(moving.max, 0.12) << "once moving it keeps close";
}

class Stance : public ::testing::Test {
protected:
    void SetUp() override
    {
        hero = stage.Spawn("Fighters/Hero", 0.0f);
        ASSERT_NE(hero, nullptr);
        stage.Start();
        rearBaseX = hero->man->Parts().LeftFoot()->position().x;
        Run(50);
    }
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i) stage.Step();
    }
    // Drives the goal from the current control point to p at 2 m/s, then holds it a second.
    void MoveSwordTo(Vector3 p)
    {
        const Vector3 from = hero->SwordControlPoint();
        const int steps = static_cast<int>(Vector3::Distance(from, p) / 2.0f / 0.02f) + 1;
        for (int i = 1; i <= steps; ++i) {
            hero->MoveSword(Vector3::Lerp(from, p, static_cast<float>(i) / steps));
            stage.Step();
        }
        Run(50);
    }

    DuelStage stage;
    Player* hero = nullptr;
    float rearBaseX = 0;
};

TEST_F(Stance, TheBodyLungesTowardsAForwardSwordAndCrouchesUnderALowOne)
{
    const Vector3 standingGoal = hero->LastPelvisGoal();
    const Vector3 hand = hero->SwordHandPosition();
    hero->OnStartPlay(hand + (hero->SwordTipPosition() - hand) * 0.7f);

    MoveSwordTo({1.6f, 1.3f, 0});
    EXPECT_GT(hero->LastPelvisGoal().x, standingGoal.x + 0.2f) << "the feet and pelvis follow the hand forward";
    EXPECT_GT(hero->CenterPosition().x, standingGoal.x + 0.2f);
    EXPECT_NEAR(hero->LastPelvisGoal().y, standingGoal.y, 0.05f) << "a sword above the pelvis does not lower it";

    MoveSwordTo({0.9f, 0.3f, 0});
    const Player::Settings& s = stage.Settings();
    const float drop = (hero->SwordControlPoint().y - s.pelvisPositionY) * s.pelvisPositionYSowrdFactor;
    EXPECT_LT(hero->LastPelvisGoal().y, standingGoal.y - 0.08f) << "a low sword lowers the pelvis";
    EXPECT_LT(hero->CenterPosition().y, standingGoal.y - 0.05f);
    EXPECT_LT(drop, -0.08f);
    EXPECT_LT(Vector3::Distance(hero->SwordControlPoint(), {0.9f, 0.3f, 0}), 0.1f);
}

TEST_F(Stance, WithTheSwordArmCutTheFeetGatherOnTheRearBaseAtTheDefaultLegLength)
{
    while (!hero->OnDamage(hero->man->Parts().RightUpperArm(), 1.0f)) {
    }
    Run(2);
    EXPECT_FLOAT_EQ(hero->LastPelvisGoal().x, rearBaseX);
    EXPECT_NEAR(hero->LastPelvisGoal().y, std::sqrt(0.2f * 0.2f + 1.0f), 1e-4f);
}

// Sixteen fighters, twice what a layer pair each would allow. Each one first drives its sword
// into its own chest, then into a neighbour's, 1.1 m off (within an arm and a blade of reach).
TEST(FighterLayers, EachFightersBladeMissesItsOwnBodyAndMeetsTheOthers)
{
    DuelStage stage;
    constexpr int kFighters = 16;
    for (int i = 0; i < kFighters; ++i) stage.Spawn(i % 2 ? "Fighters/Enemy" : "Fighters/Hero", 1.1f * static_cast<float>(i));
    stage.Start();
    const PhysicsWorld& world = Physics::World();
    std::unordered_map<BodyId, int> owner;
    std::unordered_set<BodyId> hands;
    for (int i = 0; i < kFighters; ++i) {
        const Man& man = *stage.Fighter(static_cast<size_t>(i))->man;
        for (const Man::Body& body : man.Rigidbodies())
            if (body) owner[body->bodyId()] = i;
        hands.insert(man.SwordHandRigidbody()->bodyId());
        const Man::BodyParts& parts = man.Parts();
        EXPECT_TRUE(world.CanCollide(parts.Chest()->bodyId(), parts.LeftLeg()->bodyId())) << i << ": own limbs still meet";
    }
    const auto chest = [&](int i) { return stage.Fighter(static_cast<size_t>(i))->man->Parts().Chest()->position(); };
    const auto neighbour = [&](int i) { return i + 1 < kFighters ? i + 1 : i - 1; };
    std::vector<int> ownTouches(kFighters), otherTouches(kFighters);
    for (int step = 0; step < 100; ++step) {
        for (int i = 0; i < kFighters; ++i) stage.Fighter(static_cast<size_t>(i))->MoveSword(chest(step < 50 ? i : neighbour(i)));
        stage.Step();
        for (const ContactReport& r : world.Contacts()) {
            if (!owner.count(r.bodyA) || !owner.count(r.bodyB)) continue;
            for (auto [hand, other] : {std::pair{r.bodyA, r.bodyB}, std::pair{r.bodyB, r.bodyA}}) {
                if (!hands.count(hand)) continue;
                (owner[hand] == owner[other] ? ownTouches : otherTouches)[static_cast<size_t>(owner[hand])]++;
            }
        }
    }
    for (int i = 0; i < kFighters; ++i) {
        EXPECT_EQ(ownTouches[static_cast<size_t>(i)], 0) << "fighter " << i << "'s blade touched its own body";
        EXPECT_GT(otherTouches[static_cast<size_t>(i)], 0) << "fighter " << i << "'s blade never met another fighter";
    }
}

// A dead body folds: its parts pass through each other (a limp torso pressed its own arm into the
// ground), while the living fighter and the other fighter still meet it.
TEST(FighterLayers, ADeadFightersPartsFoldThroughEachOther)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.6f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.6f);
    ASSERT_TRUE(hero && enemy);
    stage.Start();
    const PhysicsWorld& world = Physics::World();
    const auto id = [](Player* p, Rigidbody* (Man::BodyParts::*part)() const) { return (p->man->Parts().*part)()->bodyId(); };
    using P = Man::BodyParts;
    EXPECT_TRUE(world.CanCollide(id(hero, &P::Chest), id(hero, &P::RightUpperArm)));
    while (!hero->OnDamage(hero->man->Parts().Chest(), 1.0f)) {
    }
    ASSERT_TRUE(hero->Dead());
    EXPECT_FALSE(world.CanCollide(id(hero, &P::Chest), id(hero, &P::RightUpperArm)));
    EXPECT_FALSE(world.CanCollide(id(hero, &P::Pelvis), id(hero, &P::LeftLeg)));
    EXPECT_TRUE(world.CanCollide(id(hero, &P::Chest), id(enemy, &P::RightHand)));
    EXPECT_TRUE(world.CanCollide(id(hero, &P::RightUpperArm), id(enemy, &P::Chest)));
    EXPECT_TRUE(world.CanCollide(id(enemy, &P::Chest), id(enemy, &P::RightUpperArm)));
}

}  // namespace
