#pragma once
// What a locked item looks like: every material of every renderer under it is the locked one.

#include <memory>

namespace Engine {
class Material;
class SceneObject;
} // namespace Engine

void ShowLocked(Engine::SceneObject& root, const std::shared_ptr<Engine::Material>& lockedMaterial);
