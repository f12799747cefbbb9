#pragma once
// The real main scene, headless, on a fresh save: the game as the autoplay run plays it.

#include "engine/assets/SceneLoading.h"
#include "game/GameComponents.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/physics/scene/Physics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/Main.h"
#include "game/autoplay/Autoplay.h"

#include <gtest/gtest.h>

class DuelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::PlayerPrefs::DeleteAll();
        OpenScene();
    }
    void TearDown() override { CloseScene(); }

    void OpenScene()
    {
        RegisterGameComponents();
        Engine::Time::Reset();
        Engine::Physics::Reset();
        Engine::Scene scene = Engine::LoadSceneAdditive("Scenes/Main");
        ASSERT_TRUE(scene.IsValid());
        Engine::SceneManager::SetActiveScene(scene);
    }
    void CloseScene()
    {
        Engine::SceneManager::Reset();
        Engine::Physics::Reset();
    }
    std::vector<RoundRecord> Play(int rounds, DuelBot::Strategy strategy = DuelBot::Strategy::Aim)
    {
        AutoplayOptions options;
        options.rounds = rounds;
        options.strategy = strategy;
        return Autoplay::Run(runtime, options);
    }

    Engine::Runtime runtime;
};
