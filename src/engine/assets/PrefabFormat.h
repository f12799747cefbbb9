#pragma once
// Object trees to and from the JSON content format (docs/CONTENT_FORMAT.md). Problems are
// logged as warnings naming the file and the object, field or prefab; reading goes on.

#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Objects nested deeper than this (nested prefabs included) are left out with an error.
constexpr int MaxPrefabDepth = 64;

// file names the source in log lines.
std::unique_ptr<SceneObject> ReadPrefab(const nlohmann::ordered_json& document, std::string_view file);
// The root objects of a scene document, detached, in file order.
std::vector<std::unique_ptr<SceneObject>> ReadSceneObjects(const nlohmann::ordered_json& document,
                                                           std::string_view file);

// Nested prefab instances are written out in full.
nlohmann::ordered_json WritePrefab(const SceneObject& root);

}  // namespace Engine
