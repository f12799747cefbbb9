// The fighters' looks on the real content: body and joint materials, blade colours, helmets.

#include "engine/assets/Resources.h"
#include "engine/render/scene/MeshRenderer.h"
#include "fighters/Helmet.h"
#include "fighters/lab/DuelStage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Engine;

namespace {

// A set merges the many parts that share a material, and empty slots are skipped, so the tests can
// ask whether a name occurs at all.
std::set<std::string> MaterialNames(const SceneObject& root)
{
    std::set<std::string> names;
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
        for (const auto& m : r->sharedMaterials())
            if (m) names.insert(m->name);
    return names;
}

// Searches from the sword hand down, so an old sword left in the hand after a change would make
// the count 2.
int CountSwords(const Player& p)
{
    return static_cast<int>(p.man->SwordHandRigidbody()->gameObject().GetComponentsInChildren<Sword>(true).size());
}

// Loads the two blade materials but spawns nobody, because the tests differ in who stands on the
// stage and what is equipped before Start.
class Looks : public ::testing::Test {
protected:
    void SetUp() override
    {
        blue = Resources::Load<Material>("Materials/BlueBlade");
        red = Resources::Load<Material>("Materials/RedBlade");
        // The tests compare these pointers with the fighters' materials, so a null here would make
        // later checks meaningless.
        ASSERT_TRUE(blue && red);
    }
    DuelStage stage;
    std::shared_ptr<Material> blue, red;
};

TEST_F(Looks, EveryBodyPartIsDrawnAndTheEnemyWearsItsOwnColours)
{
    Player* hero = stage.Spawn("Fighters/Hero", -0.8f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.8f);
    stage.Start();
    // Each body is checked by itself, so the message names the part that has nothing to draw.
    for (const Player* p : {hero, enemy})
        for (const Man::Body& part : p->man->Rigidbodies())
            EXPECT_FALSE(part->gameObject().GetComponentsInChildren<MeshRenderer>().empty()) << part->gameObject().name();
    const std::set<std::string> heroLook = MaterialNames(hero->man->gameObject());
    const std::set<std::string> enemyLook = MaterialNames(enemy->man->gameObject());
    EXPECT_TRUE(heroLook.count("HeroBody") && heroLook.count("HeroJoint"));
    EXPECT_TRUE(enemyLook.count("EnemyBody") && enemyLook.count("EnemyJoint"));
    // Having its own colours is not enough: one part left in the hero's material would still show
    // up in the set.
    EXPECT_FALSE(enemyLook.count("HeroBody") || enemyLook.count("HeroJoint"));
}

TEST_F(Looks, TheBladeMaterialColoursTheBladeAndItsTrailAndSurvivesASwordChange)
{
    Player* hero = stage.Spawn("Fighters/Hero", 0.0f);
    // Equip comes between Spawn and Start, so the fighter starts with this blade.
    stage.Equip("Materials/BlueBlade");
    stage.Start();
    Sword* sword = hero->man->HeldSword();
    ASSERT_TRUE(sword);
    // This compares pointers: the fighter must hold the very material that Resources returned, not
    // one that looks the same.
    EXPECT_EQ(sword->BladeMaterial(), blue);
    EXPECT_EQ(hero->BladeMaterial(), blue);
    ASSERT_TRUE(sword->trajectory);
    EXPECT_EQ(sword->trajectory->renderer->sharedMaterial()->kind, ShaderKind::Additive);

    // Only the material changes: the sword is spawned afresh with it, and stays the only one.
    hero->EquipSword(nullptr, red);
    // In EquipSword a null argument means keep what is there. The old sword must be gone from the
    // hand, or the count would be 2.
    EXPECT_EQ(CountSwords(*hero), 1);
    EXPECT_EQ(hero->man->HeldSword()->BladeMaterial(), red);
    // Only the sword changes: the new one takes the current blade material.
    hero->EquipSword(Resources::Load<Prefab>("Swords/Katana"), nullptr);
    // The material in force is now red from the call before, not the blue the fighter started
    // with, so this also shows that the change was remembered.
    EXPECT_EQ(CountSwords(*hero), 1);
    EXPECT_EQ(hero->SwordObject()->name(), "Katana");
    EXPECT_EQ(hero->man->HeldSword()->BladeMaterial(), red);
}

TEST_F(Looks, EveryMaterialNamedBladeIsSwappedAndTheOthersStay)
{
    Player* hero = stage.Spawn("Fighters/Hero", 0.0f);
    stage.Start();
    Sword* sword = hero->man->HeldSword();
    MeshRenderer* renderer = sword->bladeRenderers.front().get();
    auto steel = std::make_shared<Material>("Steel", ShaderKind::Lit, Color::white());
    auto edge = std::make_shared<Material>("BladeEdge", ShaderKind::Emissive, Color::white());
    // The slots hold a new material with Blade in its name, one without, and the sword's own. Only
    // the name decides, so the edge is replaced although the sword never had it before.
    renderer->SetSharedMaterials({edge, steel, sword->BladeMaterial()});
    sword->SetBladeMaterial(red);
    // The slot order must hold, since a mesh finds its materials by index: red, steel, red.
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{red, steel, red}));
    sword->SetBladeMaterial(nullptr);
    EXPECT_EQ(renderer->sharedMaterials()[0], red) << "no material given: nothing changes";
}

TEST_F(Looks, AHelmetTakesTheWearersBodyAndJointColours)
{
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.0f);
    // The empty first argument leaves the blade alone; only the helmet is asked for.
    stage.Equip({}, "Helmets/Horned");
    stage.Start();
    SceneObject* helmet = enemy->HelmetObject();
    ASSERT_TRUE(helmet);
    // As a child of the head the helmet moves with it and needs no update of its own.
    EXPECT_EQ(helmet->transform().parent(), &enemy->man->Parts().Head()->transform());
    // The sets must be equal, so no material from the helmet's prefab may remain beside the
    // wearer's two.
    EXPECT_EQ(MaterialNames(*helmet), (std::set<std::string>{"EnemyBody", "EnemyJoint"}));
}

TEST_F(Looks, WithoutABodyAndAJointMaterialNoHelmetIsWorn)
{
    Player* hero = stage.Spawn("Fighters/Hero", 0.0f);
    stage.Start();
    auto plain = std::make_shared<Material>("Plain", ShaderKind::Lit, Color::white());
    // Repaints the joints with a material whose name lacks Joint, which leaves the fighter with a
    // body colour but no joint colour to lend.
    for (MeshRenderer* r : hero->gameObject().GetComponentsInChildren<MeshRenderer>())
        if (r->sharedMaterial() && r->sharedMaterial()->name.find("Joint") != std::string::npos) r->SetSharedMaterial(plain);
    hero->EquipHelmet(Resources::Load<Prefab>("Helmets/Cap"));
    EXPECT_EQ(hero->HelmetObject(), nullptr);
    // Null asks for no helmet and is a valid call even when none is worn.
    hero->EquipHelmet(nullptr);
    EXPECT_EQ(hero->HelmetObject(), nullptr);
}

}  // namespace
