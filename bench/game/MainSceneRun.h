/*
 * Sets up process-wide state (registered types, data folder, input, prefs, clock, physics), loads
 * the scene into it and looks up Main, which callers must check for null. The caller then drives
 * the game by ticking runtime, directly or through UntilDrawing. Destruction resets the scene
 * manager and physics for everyone, so two runs must not overlap.
 */
#pragma once
// The real main scene on a fresh save with the app's input path, for the game's benchmarks.

#include "engine/assets/SceneLoading.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/physics/scene/Physics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/BaseInput.h"
#include "engine/ui/events/EventSystem.h"
#include "game/GameRegistration.h"
#include "game/Main.h"

#include <filesystem>

struct MainSceneRun {
    MainSceneRun()
    {
        RegisterGameTypes();
        Engine::Paths::SetDataDir(std::filesystem::temp_directory_path() / "sd-bench-game");
        runtime.AddHook(Engine::RuntimePhase::Platform, [] { Engine::UI::BaseInput::Shared().BeginFrame(); });
        Engine::UI::EventSystem::Install(runtime);
        Engine::UI::BaseInput::Shared().Reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::Time::Reset();
        Engine::Physics::Reset();
        const Engine::Scene scene = Engine::LoadSceneAdditive("Scenes/Main");
        if (scene.IsValid()) Engine::SceneManager::SetActiveScene(scene);
        main = Engine::FindObjectOfType<Main>();
    }
    ~MainSceneRun()
    {
        Engine::SceneManager::Reset();
        Engine::Physics::Reset();
    }
    // A copy would reset the shared scene and physics a second time, under the run still using
    // them.
    MainSceneRun(const MainSceneRun&) = delete;
    MainSceneRun& operator=(const MainSceneRun&) = delete;

    // Ticks 1/60 s frames until the first arena waits for a stroke; false if it never does.
    bool UntilDrawing(int maxFrames = 600)
    {
        // A null main ends the loop at once and gives false; the default 600 frames are 10 s of
        // game time.
        for (int i = 0; i < maxFrames && main; ++i) {
            if (main->CurrentLevel() && main->GetState() == Main::State::Drawing) return true;
            runtime.Tick(1.0f / 60.0f);
        }
        return false;
    }

    Engine::Runtime runtime;
    Main* main = nullptr;
};
