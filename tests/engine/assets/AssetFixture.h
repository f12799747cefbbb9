/*
 * Gives each test its own asset folder on disk and collects what is logged while it runs. SetUp
 * resets the world, points the asset root at the new folder and subscribes to the log; tests then
 * call Write to create files, load them through the engine and ask Logged about the problems.
 * TearDown undoes this and puts the former asset root back.
 */
#pragma once
// A throwaway asset root per test, files written by the test, and the warnings logged meanwhile.

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class AssetTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 1;

    void SetUp() override
    {
        Engine::World::Reset(kSeed);
        root = std::filesystem::temp_directory_path() /
               ("sd-assets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the test, so files from an earlier run that stopped before
        // TearDown could still be there.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousRoot = Engine::Paths::AssetRoot();
        Engine::Paths::SetAssetRoot(root);
        // Plain log lines are dropped; every other type counts as a problem.
        token = Engine::Log::Subscribe([this](Engine::LogType type, const std::string& message) {
            if (type != Engine::LogType::Log) problems.push_back(message);
        });
    }
    void TearDown() override
    {
        // Goes first because the callback captures this fixture.
        Engine::Log::Unsubscribe(token);
        Engine::World::Reset(kSeed);
        Engine::Paths::SetAssetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes exact, and the temporary stream closes at the end of the
        // statement, so the file can be loaded once Write returns.
        std::ofstream(file, std::ios::binary) << text;
    }
    // True when some logged problem contains every one of the pieces.
    bool Logged(const std::vector<std::string>& pieces) const
    {
        for (const std::string& m : problems) {
            bool all = true;
            for (const std::string& p : pieces) all = all && m.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::filesystem::path root;
    std::filesystem::path previousRoot;
    std::vector<std::string> problems;
    int token = 0;
};
