// A scene file from content: any bytes load or are refused without crashing, with every
// component type registered; a scene that loads wakes its objects, runs one frame and unloads.

#include "FuzzContent.h"

#include "engine/assets/SceneLoading.h"
#include "engine/scene/Runtime.h"
#include "game/GameRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start(&RegisterGameTypes);
    FuzzContent::Put("Fuzz/Input.scene.json", data, size);
    Engine::Scene scene = Engine::LoadSceneAdditive("Fuzz/Input");
    if (scene.IsValid()) {
        Engine::Runtime runtime;
        runtime.Tick(1.0f / 60.0f);
    }
    // The physics world stays, as in the game: its objects left it when they were destroyed.
    Engine::SceneManager::Reset();
    FuzzContent::Forget();
    return 0;
}
