// The game's registration call makes every component type and asset kind its content names
// known, whichever library holds it and whether or not any code refers to it.

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Content paths of every file under the asset root with this ending, ending removed.
std::vector<std::string> ContentWithEnding(const std::string& ending)
{
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(Engine::Paths::AssetRoot())) {
        const std::string file = fs::relative(entry.path(), Engine::Paths::AssetRoot()).generic_string();
        if (file.size() > ending.size() && file.ends_with(ending))
            paths.push_back(file.substr(0, file.size() - ending.size()));
    }
    return paths;
}

TEST(ContentTypes, EverySceneAndPrefabNamesOnlyKnownComponentTypesAndAssetKinds)
{
    std::vector<std::string> unknown;
    const int token = Engine::Log::Subscribe([&](Engine::LogType, const std::string& message) {
        if (message.find("unknown component type") != std::string::npos ||
            message.find("unknown asset kind") != std::string::npos)
            unknown.push_back(message);
    });

    const std::vector<std::string> prefabs = ContentWithEnding(".prefab.json");
    EXPECT_FALSE(prefabs.empty());
    for (const std::string& path : prefabs)
        EXPECT_NE(Engine::Resources::Load<Engine::Prefab>(path), nullptr) << path;
    const std::vector<std::string> scenes = ContentWithEnding(".scene.json");
    EXPECT_THAT(scenes, testing::Contains("Scenes/Main"));
    for (const std::string& path : scenes)
        EXPECT_TRUE(Engine::LoadSceneAdditive(path).IsValid()) << path;

    Engine::Log::Unsubscribe(token);
    Engine::World::Reset(0);
    EXPECT_THAT(unknown, testing::IsEmpty());
}

} // namespace
