#pragma once
// Scene files (docs/CONTENT_FORMAT.md): loaded next to the scenes already loaded.

#include "engine/scene/Scene.h"

#include <string_view>

namespace Engine {

// The resource kind of scene files ("scene").
inline constexpr const char* SceneKind = "scene";

// Loads "Scenes/Main" as a new scene named after the file ("Main"); invalid on failure (logged).
// The active scene does not change. Unload with SceneManager::UnloadScene.
Scene LoadSceneAdditive(std::string_view path);

}  // namespace Engine
