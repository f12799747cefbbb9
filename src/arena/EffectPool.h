#pragma once
// A fixed number of copies of one effect template, reused round-robin: the oldest copy is taken
// next whether or not it has finished.

#include "engine/assets/Prefab.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class Transform;
struct Quaternion;
struct Vector3;
}  // namespace Engine

class EffectPool {
public:
    // Spawns capacity inactive copies under parent; none without a template.
    void Create(const std::shared_ptr<Engine::Prefab>& effectPrefab, int capacity, Engine::Transform& parent);
    // Moves the next copy under attachTo at the local pose, activates and plays it.
    void PlayNext(Engine::Transform& attachTo, Engine::Vector3 localPosition, Engine::Quaternion localRotation);

    int Size() const { return static_cast<int>(effects.size()); }
    int NextIndex() const { return nextIndex; }
    Engine::SceneObject* At(int index) const { return effects[index].get(); }

private:
    std::vector<Engine::Handle<Engine::SceneObject>> effects;
    int nextIndex = 0;
};
