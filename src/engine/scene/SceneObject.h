#pragma once
// A node of a scene: name, active flag, layer, transform and owned components.
//
// Objects live in a scene (their components wake up: Awake, OnEnable, Start, updates) or are
// detached templates (prefab storage: components are built and filled but stay dormant).
// Searches never see destroyed objects or components.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
struct SceneData;

class SceneObject final : public Object {
public:
    // A new object at the root of the active scene, or under parent (in the parent's scene,
    // or detached with a detached parent).
    static SceneObject* Create(std::string name = "Object", Transform* parent = nullptr);
    // A detached root, owned by the caller (prefab templates, tools).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name = "Object");
    ~SceneObject() override;
    // Objects alive now, detached templates included (leak checks in long runs).
    static int LiveCount();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; other values are refused with a warning

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The scene this object belongs to; invalid for detached templates.
    Scene scene() const;
    bool isDetached() const { return scene_ == nullptr; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Takes ownership of a component built elsewhere (prefab loading, cloning).
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    // The first component of type T on this object (disabled ones too), or null.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // This object and its descendants, depth first in hierarchy order. Without includeInactive
    // inactive objects (and their subtrees) are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitInChildren(includeInactive, [&](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        VisitInChildren(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
            return false;
        });
        return found;
    }
    // This object, then its ancestors up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const SceneObject* o = this; o; o = o->parentObject()) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Takes a detached root and makes it this object's last child, keeping its local pose
    // (it wakes when this object is in a scene). Returns it; null when refused (warning).
    SceneObject* Adopt(std::unique_ptr<SceneObject> child);

    // A descendant by relative path of names ("Hand/Sword/Tip"); "" or "." is this object.
    SceneObject* Find(std::string_view path) const;

private:
    friend class Transform;
    friend class SceneGraph;
    friend class TreeCopier;

    explicit SceneObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    SceneObject* parentObject() const;

    // Calls visit(component) in hierarchy order until it returns true.
    template <class Visit>
    bool VisitInChildren(bool includeInactive, Visit&& visit) const
    {
        if (!includeInactive && !activeInHierarchy_) return false;
        for (const auto& c : components_) {
            if (visit(c.get())) return true;
        }
        for (const auto& child : transform_.children_) {
            if (child->VisitInChildren(includeInactive, visit)) return true;
        }
        return false;
    }

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    SceneData* scene_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its subtree) or a component. Searches and handles lose it at once,
// OnDisable/OnDestroy run at once, the memory goes at the end of the frame. Null is ignored.
void Destroy(Object* object);
// The same, and the memory goes now (tools and tests; never from inside the object's own hooks).
void DestroyImmediate(Object* object);

// Every component of type T in the loaded scenes, hierarchy order, scene by scene.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false)
{
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Engine

#include "engine/scene/Scene.h"

template <class T>
T* Engine::Component::GetComponent() const
{
    return owner_->GetComponent<T>();
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> found;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        for (SceneObject* root : SceneManager::GetSceneAt(i).GetRootObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
        }
    }
    return found;
}
