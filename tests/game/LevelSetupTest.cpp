// Level setup on the real scene: the two fighters never share a blade colour.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Man.h"
#include "fighters/Player.h"
#include "fighters/Sword.h"
#include "arena/tables/SaveData.h"

TEST_F(DuelFixture, EnemyNeverSharesTheHeroBladeMaterial)
{
    // The equipment table gives level 0 "RedBlade", 1 "GreenBlade", 3 "YellowBlade", 4 "BlueBlade"
    // and 6 none; the scene's default enemy colours are "RedBlade" (used when the table gives
    // none, and on a clash) and "YellowBlade" (on a clash with the hero's "RedBlade").
    const struct {
        const char* hero;
        int level;
        const char* enemy;
    } cases[] = {
        {"RedBlade", 0, "YellowBlade"}, {"YellowBlade", 3, "RedBlade"}, {"GreenBlade", 1, "RedBlade"},
        {"BlueBlade", 4, "RedBlade"},   {"GreenBlade", 0, "RedBlade"},  {"YellowBlade", 6, "RedBlade"},
        {"RedBlade", 6, "YellowBlade"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("hero {} on level {}", c.hero, c.level));
        CloseScene();
        Engine::PlayerPrefs::DeleteAll();
        SaveData save;
        save.EquipSword("", c.hero);
        SaveDataStore::Store(save);
        Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, c.level);
        OpenScene();
        for (int i = 0; i < 3; ++i)
            runtime.Tick(1.0f / 60.0f);
        auto* drawer = Engine::FindObjectOfType<LocusDrawer>();
        ASSERT_TRUE(drawer && drawer->heroRenderer && drawer->enemyRenderer);
        ASSERT_TRUE(drawer->heroRenderer->material && drawer->enemyRenderer->material);
        EXPECT_EQ(drawer->heroRenderer->material->name, c.hero);
        EXPECT_EQ(drawer->enemyRenderer->material->name, c.enemy) << "the enemy's stroke line";
        ASSERT_NE(Driver().CurrentLevel(), nullptr);
        const auto players = Driver().CurrentLevel()->Players();
        ASSERT_GE(players.size(), 2u);
        for (const auto& [index, name] : {std::pair{0, c.hero}, std::pair{1, c.enemy}}) {
            const Sword* sword = players[static_cast<size_t>(index)]->man->HeldSword();
            ASSERT_NE(sword, nullptr) << index;
            ASSERT_NE(sword->BladeMaterial(), nullptr) << index;
            EXPECT_EQ(sword->BladeMaterial()->name, name) << (index == 0 ? "the hero's blade" : "the enemy's blade");
        }
    }
}
