// Game tests know the game's content types, as the app does, and never touch the player's own
// data folder.
#include "engine/core/Paths.h"
#include "game/GameRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RegisterGameTypes();
    std::string dir = (std::filesystem::temp_directory_path() / "sd-game-tests-XXXXXX").string();
    if (::mkdtemp(dir.data())) Engine::Paths::SetDataDir(dir);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}
