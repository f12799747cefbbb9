// Damage rules on the real fighter content: cuts, the main pool, death and the sword release.

#include "engine/core/Time.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/RagdollJoint.h"
#include "fighters/lab/DuelStage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// Two fighters stand 1.6 apart, and the tests call OnDamage directly instead of waiting for blades
// to touch. The simulation moves only when a test calls Step, so the hit point sums can be checked
// apart from the physics.
class Damage : public ::testing::Test {
protected:
    void SetUp() override
    {
        hero = stage.Spawn("Fighters/Hero", -0.8f);
        enemy = stage.Spawn("Fighters/Enemy", 0.8f);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(enemy, nullptr);
        stage.Start();
    }
    const Man::BodyParts& Parts() const { return enemy->man->Parts(); }
    // Calls OnDamage until it reports a cut or kill; the number of the call that did, or -1.
    int StepsUntilCut(Rigidbody* part, float attack = 1.0f, int limit = 100)
    {
        // Counting starts at 1, so the result is the number of hits taken, the cutting one
        // included. The limit ends the loop for a part that is never cut.
        for (int i = 1; i <= limit; ++i)
            if (enemy->OnDamage(part, attack)) return i;
        return -1;
    }

    DuelStage stage;
    Player* hero = nullptr;
    Player* enemy = nullptr;
};

TEST_F(Damage, LimbsAreCutWhenTheirPointsRunOutAndNeverFeedTheMainPool)
{
    // The left foot at attack 2 loses 0.04 a step, and 0.1 / 0.04 = 2.5, so the third step cuts
    // it.
    struct Case {
        Rigidbody* part;
        float attack;
        int steps;
    };
    // 0.2 / 0.02 = 10 steps for arms and legs, 0.1 / 0.02 = 5 for hands and feet; attack 2 halves them.
    // Float sums decide the step at the boundary: the cut comes at the step the value first reaches <= 0.
    for (const Case& c : {Case{Parts().LeftForearm(), 1, 10}, Case{Parts().LeftUpperArm(), 2, 5},
                          Case{Parts().LeftHand(), 1, 5}, Case{Parts().RightLeg(), 1, 10}, Case{Parts().LeftFoot(), 2, 3}}) {
        const int steps = StepsUntilCut(c.part, c.attack);
        // One step either way is allowed because the rounding of repeated subtraction can leave a
        // tiny remainder that takes one more step.
        EXPECT_NEAR(steps, c.steps, 1) << c.part->gameObject().name();
        EXPECT_FALSE(enemy->OnDamage(c.part, c.attack)) << "a cut part takes nothing more";
    }
    EXPECT_FLOAT_EQ(enemy->MainHp(), 0.3f);
    EXPECT_FALSE(enemy->Dead());
    EXPECT_TRUE(enemy->HasSword()) << "only the sword arm drops the sword";
}

TEST_F(Damage, ACutPartFallsAwayAndKeepsColliding)
{
    Rigidbody* forearm = Parts().LeftForearm();
    ASSERT_GT(StepsUntilCut(forearm), 0);
    auto* joint = forearm->GetComponent<RagdollJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_FALSE(joint->IsBroken()) << "the joint breaks in the physics step after the cut";
    // OnDamage only decides the cut; the joint lets go when the physics next steps, so IsBroken
    // changes across this call.
    stage.Step();
    EXPECT_TRUE(joint->IsBroken());
    // 100 steps of 0.02 s give the arm two seconds to fall and come to rest.
    for (int i = 0; i < 100; ++i) stage.Step();
    EXPECT_LT(forearm->position().y, 0.2f) << "fell to the ground";
    EXPECT_GT(forearm->position().y, 0.0f) << "and did not fall through it";
}

// The damage rule: hit points are seconds of blade contact at attack 1, lost one fixed step at a
// time; the cut comes at the step whose float sum first empties them.
int StepsToEmpty(float hp, float attack)
{
    int steps = 0;
    // Subtracts step by step instead of dividing, so the rounding gathers as in a running hit
    // point count. With 0.1 points at attack 2 the values are 0.06, 0.02 and -0.02: three steps.
    // The attack must be above zero or the loop would not end.
    for (float left = hp; left > 0.0f; left -= Time::fixedDeltaTime() * attack) ++steps;
    return steps;
}

TEST_F(Damage, EachSwordArmPartIsCutAtItsStepReleasingTheSwordWhichThenFallsOnItsOwn)
{
    using Part = Rigidbody* (Man::BodyParts::*)() const;
    // The fixture's own stage serves here only as the source of the hit points; the fights run on
    // fresh ones.
    const Player::Settings::Hp& hp = stage.Settings().hp;
    const struct {
        Part part;
        float hp;
    } parts[] = {{&Man::BodyParts::RightHand, hp.hand},
                 {&Man::BodyParts::RightForearm, hp.forearm},
                 {&Man::BodyParts::RightUpperArm, hp.upperArm}};
    for (const auto& p : parts) {
        for (const float attack : {1.0f, 2.0f}) {
            // A cut cannot be undone, so each part and attack gets its own stage and fighter.
            DuelStage fresh;
            Player* fighter = fresh.Spawn("Fighters/Enemy", 0.0f);
            fresh.Start();
            // The table holds accessors, not bodies, because the bodies differ from stage to
            // stage.
            Rigidbody* body = (fighter->man->Parts().*p.part)();
            SCOPED_TRACE(body->gameObject().name() + " at attack " + std::to_string(attack));
            const int steps = StepsToEmpty(p.hp, attack);
            // The first steps - 1 hits must leave the arm whole and the sword held; the hit after
            // the loop must cut.
            for (int i = 1; i < steps; ++i) {
                ASSERT_FALSE(fighter->OnDamage(body, attack)) << "step " << i << " of " << steps;
                ASSERT_TRUE(fighter->HasSword()) << "step " << i << " of " << steps;
            }
            EXPECT_TRUE(fighter->OnDamage(body, attack)) << "cut at step " << steps;
            EXPECT_FALSE(fighter->HasSword()) << "the sword goes with the cut";
            EXPECT_FLOAT_EQ(fighter->MainHp(), fresh.Settings().hp.main) << "an arm never feeds the main pool";
            // HeldSword still returns the sword after HasSword has turned false, which lets the
            // test follow its fall.
            Sword* sword = fighter->man->HeldSword();
            ASSERT_NE(sword, nullptr);
            ASSERT_NE(sword->Body(), nullptr) << "the released sword has its own body";
            // Without a sword in the hand the tip position is exactly the hand position.
            EXPECT_EQ(fighter->SwordTipPosition(), fighter->SwordHandPosition());
            for (int i = 0; i < 100; ++i) fresh.Step();
            EXPECT_LT(sword->Body()->position().y, 0.3f) << "the sword fell";
        }
    }
}

TEST_F(Damage, TheHeadDrainsTheMainPoolAtItsOwnRateAndItsCutSpeedsTheDeath)
{
    Rigidbody* head = Parts().Head();
    enemy->OnDamage(head, 1.0f);
    // The head takes 0.06 a step from the main pool, three times the 0.02 a step of plain contact.
    EXPECT_NEAR(enemy->MainHp(), 0.3f - 0.06f, 1e-5f);
    // The hit above counts as the first step, and the cap of 20 ends the loop if the fighter never
    // dies.
    int steps = 1;
    while (!enemy->Dead() && steps < 20) {
        enemy->OnDamage(head, 1.0f);
        ++steps;
    }
    EXPECT_NEAR(steps, 5, 1) << "0.3 main at 0.06 a step";
    EXPECT_TRUE(enemy->Dead()) << "severing the head kills, whatever the rounding of the sums";
    EXPECT_GE(enemy->DeadTimer(), 1.0f) << "a severed head raises the dead timer to 1 at once";
    stage.Step();
    EXPECT_FALSE(enemy->HasSword()) << "strength e^-2 < 0.2: the sword goes at the next step";
}

TEST_F(Damage, TheChestKillsAfterAboutThreeTenthsOfASecondAndTheDeadLetGoAfterLn5OverDyingSpeed)
{
    const int steps = StepsUntilCut(Parts().Chest());
    // 0.3 s is 15 steps of 0.02 s, and the tolerance allows one step of rounding.
    EXPECT_NEAR(steps * 0.02f, 0.3f, 0.021f);
    EXPECT_TRUE(enemy->Dead());
    EXPECT_FALSE(enemy->OnDamage(Parts().Chest(), 1.0f)) << "dying happens once";
    // Strength falls as e^(-dyingSpeed x t) and the hand lets go at 0.2, which gives t = ln 5 /
    // dyingSpeed. At a speed of 2 that is about 0.8 s, well inside the two seconds the loop
    // covers.
    const float expected = std::log(5.0f) / stage.Settings().dyingSpeed;
    // -1 stands for not yet released; if the sword is never dropped it stays and fails the check
    // below.
    float releasedAt = -1;
    for (int i = 1; i <= 100 && releasedAt < 0; ++i) {
        stage.Step();
        if (!enemy->HasSword()) releasedAt = i * 0.02f;
    }
    EXPECT_NEAR(releasedAt, expected, 0.021f);
    EXPECT_TRUE(hero->HasSword());
}

TEST_F(Damage, DebugKillAndViewPositions)
{
    std::vector<Vector3> points;
    enemy->GetBodyPartViewPositions(points, 0.3f);
    // 78 is six points for each of the 13 bodies. Cutting the upper arm also takes out the forearm
    // and the hand, so ten bodies remain and give 60.
    EXPECT_EQ(points.size(), 78u);
    const Vector3 chest = Parts().Chest()->transform().position();
    EXPECT_NE(std::find(points.begin(), points.end(), chest + Vector3(0, 0.3f, 0)), points.end());
    StepsUntilCut(Parts().RightUpperArm());
    points.clear();
    enemy->GetBodyPartViewPositions(points, 0.3f);
    EXPECT_EQ(points.size(), 60u) << "the whole sword arm chain drops out";
    enemy->DebugKill();
    EXPECT_TRUE(enemy->Dead());
}

}  // namespace
