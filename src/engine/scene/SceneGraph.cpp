/*
 * Keeps the ownership tree of scenes, objects and components and derives from it which components
 * are live. Insert and Take move a subtree between owner lists; Refresh then recomputes the active
 * flags from the top down and fires Awake, OnEnable and OnDisable where a state changed. Destroy
 * runs the final hooks while the object is still attached, then detaches it and normally parks it
 * in a dead list until FlushDestroyed. Hooks can call back into this code, so flags are set before
 * the hook they guard.
 */
#include "engine/scene/SceneGraph.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// Zero means none; it matches no scene because ids start at 1.
int activeSceneId = 0;
int nextSceneId = 1;
// Destroyed but not yet freed; cleared at the end of the frame.
std::vector<std::unique_ptr<SceneObject>> deadObjects;
std::vector<std::unique_ptr<Component>> deadComponents;
// Kept until the flush because destroyed objects still point at their scene through scene_.
std::vector<std::unique_ptr<SceneData>> deadScenes;

}  // namespace

std::vector<std::unique_ptr<SceneData>>& SceneGraph::Scenes()
{
    static std::vector<std::unique_ptr<SceneData>> scenes;
    return scenes;
}

SceneData* SceneGraph::NewScene(std::string name)
{
    auto s = std::make_unique<SceneData>();
    s->id = nextSceneId++;
    s->name = std::move(name);
    Scenes().push_back(std::move(s));
    return Scenes().back().get();
}

SceneData* SceneGraph::FindScene(int id)
{
    for (auto& s : Scenes()) {
        if (s->id == id) return s.get();
    }
    return nullptr;
}

// Does not return null: a stale or zero id falls back to the first scene, and with no scenes at
// all one is created.
SceneData* SceneGraph::ActiveScene()
{
    if (SceneData* s = FindScene(activeSceneId)) return s;
    if (Scenes().empty()) NewScene("Untitled");
    activeSceneId = Scenes().front()->id;
    return Scenes().front().get();
}

void SceneGraph::SetActive(SceneData* scene) { activeSceneId = scene ? scene->id : 0; }

void SceneGraph::Unload(SceneData* scene)
{
    while (!scene->roots.empty()) Destroy(scene->roots.back().get(), false);
    auto& scenes = Scenes();
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return;
    // Moved, not freed, since scene->id is still read below.
    deadScenes.push_back(std::move(*it));
    scenes.erase(it);
    if (activeSceneId == scene->id) activeSceneId = scenes.empty() ? 0 : scenes.front()->id;
}

// The list whose unique_ptr owns the object: the parent's children, or the scene's roots. Null for
// a detached root, which its creator owns.
SceneGraph::OwnerList* SceneGraph::OwnerOf(SceneObject& o)
{
    if (Transform* p = o.transform_.parent_) return &p->children_;
    return o.scene_ ? &o.scene_->roots : nullptr;
}

std::unique_ptr<SceneObject> SceneGraph::Take(SceneObject& o)
{
    OwnerList* list = OwnerOf(o);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list->end()) return nullptr;
    // Moved out before the erase, which would otherwise free the object.
    std::unique_ptr<SceneObject> taken = std::move(*it);
    list->erase(it);
    o.transform_.parent_ = nullptr;
    return taken;
}

void SceneGraph::SetSceneOfSubtree(SceneObject& o, SceneData* scene)
{
    o.scene_ = scene;
    for (auto& child : o.transform_.children_) SetSceneOfSubtree(*child, scene);
}

// A negative index appends and one past the end is clamped: in a list of three, both -1 and 7
// insert at position 3. Without a parent, scene must not be null.
SceneObject* SceneGraph::Insert(std::unique_ptr<SceneObject> o, Transform* parent, SceneData* scene, int index)
{
    if (!o) return nullptr;
    SceneObject* raw = o.get();
    OwnerList& list = parent ? parent->children_ : scene->roots;
    const size_t at = index < 0 ? list.size() : std::min(static_cast<size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(o));
    raw->transform_.parent_ = parent;
    raw->transform_.MarkWorldDirty();
    // Has to precede Refresh, which wakes components only when scene_ is set.
    if (raw->scene_ != scene) SetSceneOfSubtree(*raw, scene);
    Refresh(*raw);
    return raw;
}

// The object's own flag is settled before its children are visited, since each child reads its
// parent's flag. An object with activeSelf_ set under an inactive parent therefore stays inactive.
void SceneGraph::Refresh(SceneObject& o)
{
    const SceneObject* parent = o.parentObject();
    const bool was = o.activeInHierarchy_;
    o.activeInHierarchy_ = o.activeSelf_ && !o.destroyed() && (!parent || parent->activeInHierarchy_);
    // Indices, not iterators: hooks may add or destroy components and children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Routines stop only when the object goes from active to inactive, and before OnDisable
        // runs. Disabling just the component leaves them running.
        if (was && !o.activeInHierarchy_) RoutineScheduler::StopAll(c);
        RefreshComponent(c);
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) Refresh(*o.transform_.children_[i]);
}

void SceneGraph::RefreshComponent(Component& c)
{
    if (c.destroyed()) return;
    SceneObject& o = *c.owner_;
    const bool inScene = o.scene_ != nullptr;
    if (inScene && o.activeInHierarchy_ && !c.awakened_) {
        // Set before the call, so a refresh triggered from inside Awake does not run Awake again.
        c.awakened_ = true;
        CallHook([&c] { c.Awake(); });
        if (c.destroyed()) return;
    }
    // Evaluated after Awake, which may have disabled the component or deactivated its object. A
    // disabled component on an active object thus gets Awake but no OnEnable.
    const bool live = inScene && o.activeInHierarchy_ && c.enabled_ && c.awakened_;
    if (live == c.live_) return;
    c.live_ = live;
    if (live) {
        ComponentLists::Activate(c);
        CallHook([&c] { c.OnEnable(); });
    } else {
        ComponentLists::Deactivate(c);
        CallHook([&c] { c.OnDisable(); });
    }
}

// Handles read null from here on; OnDisable and OnDestroy still see the component whole.
void SceneGraph::RunDestroyHooks(Component& c)
{
    // Marked first, so that a refresh triggered by the hooks below returns early and cannot enable
    // the component again.
    c.MarkDestroyed();
    RoutineScheduler::StopAll(c);
    if (c.live_) {
        c.live_ = false;
        ComponentLists::Deactivate(c);
        CallHook([&c] { c.OnDisable(); });
    }
    // A component that never woke gets no OnDestroy.
    if (c.awakened_) CallHook([&c] { c.OnDestroy(); });
}

void SceneGraph::MarkSubtreeDestroyed(SceneObject& o)
{
    o.MarkDestroyed();
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        // A hook of an earlier component may have destroyed this one already; the check keeps its
        // OnDestroy from running twice.
        if (!o.components_[i]->destroyed()) RunDestroyHooks(*o.components_[i]);
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) MarkSubtreeDestroyed(*o.transform_.children_[i]);
}

void SceneGraph::Destroy(Object* object, bool immediate)
{
    if (!object || object->destroyed()) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        RunDestroyHooks(*c);
        auto& list = c->owner_->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it == list.end()) return;
        std::unique_ptr<Component> taken = std::move(*it);
        list.erase(it);
        // With immediate set, taken frees the component on return instead.
        if (!immediate) deadComponents.push_back(std::move(taken));
        return;
    }
    auto* o = static_cast<SceneObject*>(object);
    if (!OwnerOf(*o)) {
        Log::Warning(fmt::format("Destroy: '{}' is a detached root, owned by whoever created it", o->name()));
        return;
    }
    // Runs before Take, so the hooks still find the object under its parent and in its scene.
    MarkSubtreeDestroyed(*o);
    std::unique_ptr<SceneObject> taken = Take(*o);
    if (!immediate) deadObjects.push_back(std::move(taken));
}

void SceneGraph::FlushDestroyed()
{
    // Taken out first: a destructor that destroys more must not touch the list being freed.
    while (!deadObjects.empty() || !deadComponents.empty()) {
        std::exchange(deadObjects, {}).clear();
        std::exchange(deadComponents, {}).clear();
    }
    // Last, after the objects that refer to these scenes are gone.
    deadScenes.clear();
}

void SceneGraph::Reset()
{
    for (auto& s : Scenes()) {
        while (!s->roots.empty()) Destroy(s->roots.back().get(), true);
    }
    Scenes().clear();
    FlushDestroyed();
    RoutineScheduler::Clear();
    ComponentLists::Clear();
    // nextSceneId is not rewound, so a Scene value from before the reset cannot match a scene
    // created later.
    activeSceneId = 0;
}

}  // namespace Engine
