/*
 * Resolves the small Scene value to live scene data by looking its id up in SceneGraph on every
 * call, so a value kept after an unload finds nothing and yields an empty result instead of a
 * dangling pointer. SceneManager checks arguments the same way, then leaves ownership changes,
 * hooks and destruction to SceneGraph.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneGraph.h"

namespace Engine {

bool Scene::IsValid() const { return id_ != 0 && SceneGraph::FindScene(id_) != nullptr; }

const std::string& Scene::name() const
{
    // Static because a reference is returned; it has to outlive the call.
    static const std::string none;
    const SceneData* s = SceneGraph::FindScene(id_);
    return s ? s->name : none;
}

int Scene::rootCount() const
{
    const SceneData* s = SceneGraph::FindScene(id_);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

std::vector<SceneObject*> Scene::GetRootObjects() const
{
    // A snapshot of raw pointers: the caller can destroy or move roots while looping over it, but
    // it does not own them.
    std::vector<SceneObject*> roots;
    if (const SceneData* s = SceneGraph::FindScene(id_)) {
        for (const auto& r : s->roots) roots.push_back(r.get());
    }
    return roots;
}

Scene SceneManager::CreateScene(std::string name)
{
    return Scene(SceneGraph::NewScene(std::move(name))->id);
}

void SceneManager::UnloadScene(Scene scene)
{
    if (SceneData* s = SceneGraph::FindScene(scene.id_)) SceneGraph::Unload(s);
}

Scene SceneManager::GetActiveScene() { return Scene(SceneGraph::ActiveScene()->id); }

bool SceneManager::SetActiveScene(Scene scene)
{
    SceneData* s = SceneGraph::FindScene(scene.id_);
    if (!s) return false;
    SceneGraph::SetActive(s);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name)
{
    for (const auto& s : SceneGraph::Scenes()) {
        if (s->name == name) return Scene(s->id);
    }
    return Scene();
}

Scene SceneManager::GetSceneByHandle(int handle) { return SceneGraph::FindScene(handle) ? Scene(handle) : Scene(); }

int SceneManager::sceneCount() { return static_cast<int>(SceneGraph::Scenes().size()); }

Scene SceneManager::GetSceneAt(int index)
{
    const auto& scenes = SceneGraph::Scenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return Scene(scenes[index]->id);
}

SceneObject* SceneManager::AddRootObject(Scene scene, std::unique_ptr<SceneObject> root)
{
    SceneData* target = SceneGraph::FindScene(scene.id_);
    if (!target || !root || root->destroyed() || !root->isDetached() || root->transform().parent()) {
        Log::Warning("AddRootObject: not a detached root, or the scene is not loaded");
        return nullptr;
    }
    // Insert appends the root and refreshes it, so its hooks may run before this returns. In the
    // refused case above, the root is freed with the parameter unless it was null.
    return SceneGraph::Insert(std::move(root), nullptr, target);
}

void SceneManager::MoveObjectToScene(SceneObject& root, Scene scene)
{
    SceneData* target = SceneGraph::FindScene(scene.id_);
    if (!target || root.destroyed() || root.transform().parent() || root.isDetached()) {
        Log::Warning(fmt::format("MoveObjectToScene: '{}' is not a scene root or the scene is not loaded", root.name()));
        return;
    }
    // Take leaves the old scene_ in place, so Insert notices the difference and updates the whole
    // subtree. Active states do not change by the move, so components that are already live get no
    // OnDisable or OnEnable.
    SceneGraph::Insert(SceneGraph::Take(root), nullptr, target);
}

void SceneManager::Reset() { SceneGraph::Reset(); }

}  // namespace Engine
