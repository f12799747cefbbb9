// Classification of sword contacts, on the real fighters and swords.

#include "engine/physics/scene/Collider.h"
#include "fighters/SwordBlade.h"
#include "fighters/lab/DuelStage.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Finds the first collider of the sword whose own object carries a SwordBlade; nullptr if there is
// none.
Collider* BladeOf(const Player& p)
{
    for (Collider* c : p.SwordObject()->GetComponentsInChildren<Collider>())
        if (c->GetComponent<SwordBlade>()) return c;
    return nullptr;
}

// Any sword collider without a SwordBlade counts as hilt; the first one found is taken.
Collider* HiltOf(const Player& p)
{
    for (Collider* c : p.SwordObject()->GetComponentsInChildren<Collider>())
        if (!c->GetComponent<SwordBlade>()) return c;
    return nullptr;
}

TEST(SwordContact, OnlyTheOwnBladeOnSomethingThatIsNoSwordDamagesAndBladesClash)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.8f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.8f);
    stage.Start();
    Collider* ground = FindObjectOfType<BoxCollider>();  // the stage's ground is the first box
    Collider* enemyArm = enemy->man->Parts().LeftForearm()->GetComponent<Collider>();
    Collider* heroChest = hero->man->Parts().Chest()->GetComponent<Collider>();
    // A null collider would turn a table row into a different case, so all of them must exist
    // before the table is built.
    ASSERT_TRUE(ground && enemyArm && heroChest && BladeOf(*hero) && BladeOf(*enemy) && HiltOf(*hero));
    struct Case {
        const char* what;
        Collider* own;
        Collider* other;
        bool damage;
        bool clash;
    };
    const Case cases[] = {
        {"own blade on the enemy's arm", BladeOf(*hero), enemyArm, true, false},
        {"reported from the arm's side", enemyArm, BladeOf(*hero), true, false},
        {"own blade on the ground (the arena discards it)", BladeOf(*hero), ground, true, false},
        {"own blade on own chest (the arena discards it)", BladeOf(*hero), heroChest, true, false},
        {"own hilt on the enemy's arm", HiltOf(*hero), enemyArm, false, false},
        {"blade on blade", BladeOf(*hero), BladeOf(*enemy), false, true},
        {"own blade on the other's hilt", BladeOf(*hero), HiltOf(*enemy), false, false},
        {"the other's blade on the enemy's arm", BladeOf(*enemy), enemyArm, false, false},
    };
    for (const Case& c : cases) {
        Collision collision;
        // The other fields of the contact stay at their defaults, so the verdicts rest on the pair
        // of colliders alone.
        collision.contacts.push_back({{}, {}, c.own, c.other});
        // Damage is judged for the hero, whichever collider comes first; that is why the enemy's
        // blade on the enemy's arm is no damage here. The clash check takes no fighter, since two
        // blades meeting is the same for both.
        EXPECT_EQ(Sword::IsDamageContact(collision, hero), c.damage) << c.what;
        EXPECT_EQ(Sword::IsBladeContact(collision), c.clash) << c.what;
    }
    EXPECT_EQ(Sword::GetSword(BladeOf(*hero)), hero->man->HeldSword());
    // A collider that belongs to no sword and a null one both give nullptr.
    EXPECT_EQ(Sword::GetSword(enemyArm), nullptr);
    EXPECT_EQ(Sword::GetSword(nullptr), nullptr);
    EXPECT_EQ(Player::GetOwner(enemy->man->Parts().Head()), enemy);
    EXPECT_EQ(Player::GetOwner(nullptr), nullptr);
}

TEST(SwordContact, AHeldSwordReportsThroughTheHandAndAReleasedOneThroughItself)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", 0.0f);
    stage.Start();
    // The hanging sword touches the ground within a few seconds: own-blade contacts, none damaging.
    for (int i = 0; i < 200; ++i) stage.Step();
    // Taken before the release, so that only later contacts can raise the count: the 200 steps of
    // 0.02 s that follow give the released sword 4 s to touch something.
    const int heldHits = stage.Events().hits;
    EXPECT_GT(heldHits, 0) << "the hand forwards the held blade's contacts";
    hero->ReleaseSword();
    hero->ReleaseSword();  // harmless twice
    EXPECT_FALSE(hero->HasSword());
    for (int i = 0; i < 200; ++i) stage.Step();
    EXPECT_GT(stage.Events().hits, heldHits) << "the released sword forwards its own contacts";
    EXPECT_EQ(stage.Events().stays, 0) << "nothing but own body and ground was touched";
}

}  // namespace
