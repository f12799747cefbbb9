#pragma once
// Copies of object trees. The copy takes every object (inactive ones too) with its name, active
// flag, layer and local pose, and every registered component with the fields of its field table;
// references to objects and components inside the copied tree are pointed at the copies, others
// are kept. Components whose type is not registered are left out (warning).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <type_traits>

namespace Engine {

class Component;
class SceneObject;
class Transform;

// Under parent (in its scene) with the original's local pose, or, with worldPositionStays, its
// world pose. Without a parent, a root of the active scene at the original's world pose.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// A detached copy (templates built from templates); its components stay dormant.
std::unique_ptr<SceneObject> InstantiateDetached(const SceneObject& original);

// The copy of a component's whole object; returns the matching component of the copy.
Component* InstantiateComponent(const Component& original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr)
    requires std::is_base_of_v<Component, T>
{
    return static_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace Engine
