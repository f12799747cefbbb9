/*
 * Sets an asset root and checks which content paths resolve beneath it: empty, absolute and ".."
 * paths are refused, even Levels/a/../b, which would stay inside, while "." parts are dropped.
 */
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Paths, ContentPathsStayInsideTheAssetRoot)
{
    Paths::SetAssetRoot("/game/assets");
    struct Case {
        const char* path;
        bool allowed;
    };
    const Case cases[] = {
        {"Levels/Arena01", true}, {"Swords/./Katana", true}, {"../etc/passwd", false},
        {"Swords/../../secret", false}, {"/etc/passwd", false}, {"", false}, {"Levels/a/../b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths::ResolveAsset(c.path).has_value(), c.allowed) << c.path;
    EXPECT_EQ(*Paths::ResolveAsset("Swords/./Katana"), std::filesystem::path("/game/assets/Swords/Katana"));
}
