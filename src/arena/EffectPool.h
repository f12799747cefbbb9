#pragma once
// A fixed number of copies of one effect template, reused round-robin: the oldest copy is taken
// next whether or not it has finished. Copies stay under the pool's parent and are placed in world
// space, so an effect on a tumbling body part still points the way it was meant to.

#include "engine/assets/Prefab.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class Transform;
struct Vector3;
} // namespace Engine

class EffectPool {
public:
    // Spawns capacity inactive copies under parent; none without a template.
    void Create(const std::shared_ptr<Engine::Prefab>& effectPrefab, int capacity, Engine::Transform& parent);
    // Places the next copy at position with its up axis (the way a burst flies) along direction,
    // and restarts it.
    void PlayAt(Engine::Vector3 position, Engine::Vector3 direction);

    int Size() const { return static_cast<int>(effects.size()); }
    int NextIndex() const { return nextIndex; }
    Engine::SceneObject* At(int index) const { return effects[index].get(); }

private:
    std::vector<Engine::Handle<Engine::SceneObject>> effects;
    int nextIndex = 0;
};
