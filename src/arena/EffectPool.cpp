#include "arena/EffectPool.h"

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

void EffectPool::PlayNext(Engine::Transform& attachTo, Engine::Vector3 localPosition, Engine::Quaternion localRotation)
{
    if (effects.empty()) return;
    Engine::SceneObject* effect = effects[nextIndex].get();
    nextIndex = (nextIndex + 1) % static_cast<int>(effects.size());
    if (!effect) return;
    // Restarting the object restarts the effect components it carries.
    effect->SetActive(false);
    effect->transform().SetParent(&attachTo, false);
    effect->transform().SetLocalPositionAndRotation(localPosition, localRotation);
    effect->SetActive(true);
}
