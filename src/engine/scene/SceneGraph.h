#pragma once
// Private to the scene module: who owns which object, the wake-up and destruction rules,
// and the scenes themselves.

#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct SceneData {
    int id = 0;
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

class SceneGraph {
public:
    using OwnerList = std::vector<std::unique_ptr<SceneObject>>;

    static std::vector<std::unique_ptr<SceneData>>& Scenes();
    static SceneData* NewScene(std::string name);
    static SceneData* FindScene(int id);
    static SceneData* ActiveScene();  // creates "Untitled" when there is none
    static void SetActive(SceneData* scene);
    static void Unload(SceneData* scene);

    // The list that owns o: its parent's children, its scene's roots, or null (detached root).
    static OwnerList* OwnerOf(SceneObject& o);
    static std::unique_ptr<SceneObject> Take(SceneObject& o);
    // Puts o under parent (or at the root of scene) at index (-1: last), then wakes or
    // refreshes its subtree for its new place.
    static SceneObject* Insert(std::unique_ptr<SceneObject> o, Transform* parent, SceneData* scene, int index = -1);

    // After a change of active flags, enabled flags or place: recomputes active-in-hierarchy
    // of the subtree and runs the hooks that follow.
    static void Refresh(SceneObject& o);
    static void RefreshComponent(Component& c);

    static void Destroy(Object* object, bool immediate);
    static void FlushDestroyed();
    static void Reset();

private:
    static void SetSceneOfSubtree(SceneObject& o, SceneData* scene);
    static void RunDestroyHooks(Component& c);
    static void MarkSubtreeDestroyed(SceneObject& o);
};

}  // namespace Engine
