#pragma once
// Scene files (docs/CONTENT_FORMAT.md): loaded next to the scenes already loaded.

#include "engine/scene/Asset.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine {

// A scene file, parsed; its objects are built each time it is loaded.
class SceneAsset : public Asset {
public:
    static constexpr const char* AssetKind = "scene";

    explicit SceneAsset(nlohmann::ordered_json document) : document_(std::move(document)) {}
    const nlohmann::ordered_json& document() const { return document_; }

private:
    nlohmann::ordered_json document_;
};

// Loads "Scenes/Main" as a new scene named after the file ("Main"); invalid on failure (logged).
// The active scene does not change. Unload with SceneManager::UnloadScene.
Scene LoadSceneAdditive(std::string_view path);

}  // namespace Engine
