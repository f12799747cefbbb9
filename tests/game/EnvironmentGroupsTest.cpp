// Every few levels the duel moves to the next environment scene, wrapping round the list; the
// built-in one stands for an empty name.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "engine/core/PlayerPrefs.h"
#include "fighters/Player.h"

namespace {

// The environment's scene name, or "" for the one built into the main scene.
std::string Environment(const Main& main)
{
    const EnvScene* env = main.CurrentEnvScene();
    if (!env || env == main.defaultEnvScene.get()) return "";
    return env->gameObject().scene().name();
}

} // namespace

TEST_F(DuelFixture, EnvironmentFollowsTheLevelGroup)
{
    // The scene's list: "", Meadow, Dusk, Snow, four levels each.
    const struct {
        int levelIndex;
        std::string environment;
    } cases[] = {{0, ""}, {3, ""}, {4, "Meadow"}, {9, "Dusk"}, {15, "Snow"}, {17, ""}, {21, "Meadow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        CloseScene();
        Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, c.levelIndex);
        OpenScene();
        Main& main = Driver();
        ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
        EXPECT_NE(Environment(main).find(c.environment), std::string::npos) << Environment(main);
        EXPECT_EQ(Environment(main).empty(), c.environment.empty()) << Environment(main);
    }
}

TEST_F(DuelFixture, WinningTheLastLevelOfAGroupMovesToTheNextEnvironment)
{
    CloseScene();
    Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, 7);
    OpenScene();
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
    const Engine::Handle<EnvScene> meadow(main.CurrentEnvScene());
    ASSERT_NE(Environment(main).find("Meadow"), std::string::npos);
    main.CurrentLevel()->Players()[1]->DebugKill();
    ASSERT_TRUE(
        TickUntil([&] { return main.LevelIndex() == 8 && main.CurrentLevel() && main.LoadedLevelIndex() == 8; }));
    EXPECT_NE(Environment(main).find("Dusk"), std::string::npos) << Environment(main);
    EXPECT_TRUE(!meadow || !meadow->gameObject().activeInHierarchy()) << "the old environment is gone";
}
