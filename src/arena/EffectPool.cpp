/*
 * Spawns its effect copies up front and then hands them out in a ring, so playing a burst creates
 * no objects.
 */
#include "arena/EffectPool.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

void EffectPool::Create(const std::shared_ptr<Engine::Prefab>& effectPrefab, int capacity, Engine::Transform& parent)
{
    effects.clear();
    nextIndex = 0;
    if (!effectPrefab) return;
    for (int i = 0; i < capacity; ++i) {
        Engine::SceneObject* copy = Engine::Instantiate(*effectPrefab, &parent);
        copy->SetActive(false);
        effects.emplace_back(copy);
    }
}

void EffectPool::PlayAt(Engine::Vector3 position, Engine::Vector3 direction)
{
    if (effects.empty()) return;
    Engine::SceneObject* effect = effects[nextIndex].get();
    // Moves on before the null check, so a copy that is gone costs one burst and does not block
    // the ring. With 3 copies, index 2 is followed by 0.
    nextIndex = (nextIndex + 1) % static_cast<int>(effects.size());
    if (!effect) return;
    // Restarting the object restarts the effect components it carries.
    effect->SetActive(false);
    // Placed while inactive, so the restart happens at the new spot.
    effect->transform().SetPositionAndRotation(position,
                                               Engine::Quaternion::FromToRotation(Engine::Vector3::up(), direction));
    effect->SetActive(true);
}
