// The app services' tests know their content types, as the app does, and write their saves and
// reports into a folder of their own, never the player's.
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "hypercasual/HyperCasualRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Morvek::HyperCasual::RegisterHyperCasualTypes();
    std::string dir = (std::filesystem::temp_directory_path() / "sd-hypercasual-tests-XXXXXX").string();
    if (::mkdtemp(dir.data())) Engine::Paths::SetDataDir(dir);
    // The preference store takes its file at first use: here, whatever a test later sets.
    Engine::PlayerPrefs::HasKey("");
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}
