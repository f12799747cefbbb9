/*
 * Builds scene nodes and guards the changes made to them, leaving ownership and wake-up to
 * SceneGraph. New and adopted objects pass through SceneGraph::Insert, while a changed active flag
 * or a new component is followed by a SceneGraph refresh. A destroyed object refuses new
 * components, children and active flags.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneGraph.h"

namespace Engine {

namespace {
int liveObjects = 0;
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) { ++liveObjects; }

SceneObject::~SceneObject() { --liveObjects; }

int SceneObject::LiveCount() { return liveObjects; }

SceneObject* SceneObject::Create(std::string name, Transform* parent)
{
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    // A destroyed parent is dropped, so the new object lands at the root of the active scene. A
    // live detached parent has a null scene_, which keeps the new object detached too.
    if (parent && parent->gameObject().destroyed()) parent = nullptr;
    SceneData* scene = parent ? parent->gameObject().scene_ : SceneGraph::ActiveScene();
    return SceneGraph::Insert(std::move(o), parent, scene);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name)
{
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf_ == active || destroyed()) return;
    activeSelf_ = active;
    SceneGraph::Refresh(*this);
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::Warning(fmt::format("SetLayer: {} is not a layer (0..31) on '{}'", layer, name_));
        return;
    }
    layer_ = layer;
}

Scene SceneObject::scene() const { return scene_ ? SceneManager::GetSceneByHandle(scene_->id) : Scene(); }

Component* SceneObject::GetComponentAt(int index) const
{
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[index].get();
}

SceneObject* SceneObject::parentObject() const
{
    return transform_.parent_ ? &transform_.parent_->owner_ : nullptr;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component)
{
    if (!component || destroyed()) return nullptr;
    Component* c = component.get();
    // Owner and list entry are set before the refresh, because the hooks it runs may use both.
    c->owner_ = this;
    components_.push_back(std::move(component));
    SceneGraph::RefreshComponent(*c);
    return c;
}

SceneObject* SceneObject::Adopt(std::unique_ptr<SceneObject> child)
{
    // IsChildOf is true for the object itself as well, so this also stops a cycle. The child came
    // by value: a refused one is freed, not handed back.
    if (!child || destroyed() || child->destroyed() || !child->isDetached() || child->transform_.parent_ ||
        transform_.IsChildOf(child->transform_)) {
        Log::Warning(fmt::format("Adopt: '{}' cannot take this object as a child", name_));
        return nullptr;
    }
    return SceneGraph::Insert(std::move(child), &transform_, scene_);
}

// Takes one name per pass: "Hand/Sword" looks for Hand, then for Sword among its children. Empty
// parts are skipped, so "/Hand//Sword/" finds the same object. The first child with a matching
// name wins; a later namesake is not tried when the rest of the path fails.
SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const SceneObject* next = nullptr;
        for (const auto& child : at->transform_.children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

void Destroy(Object* object) { SceneGraph::Destroy(object, false); }
void DestroyImmediate(Object* object) { SceneGraph::Destroy(object, true); }

}  // namespace Engine
