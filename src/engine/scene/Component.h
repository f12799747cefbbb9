#pragma once
// Base of every behaviour attached to a scene object.
//
// Hooks (override what you need; those not overridden cost nothing per frame):
//   Awake      once, when the object is first active in a scene (even if the component is disabled)
//   OnEnable   each time the component becomes enabled and its object active in hierarchy
//   Start      once, before the first fixed or per-frame update the component would get
//   FixedUpdate / Update / LateUpdate   while enabled and active
//   OnDisable  each time that ends (also before OnDestroy)
//   OnDestroy  once, when destroyed, if Awake ran
//
// Fields that content sets are described once per class (FieldTable.h) and the class is
// registered by its layer's registration call; those drive prefab loading, Instantiate and saving.

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace Engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Runs the routine at once up to its first wait; then once per frame (Routine.h).
    // Refused (warning, empty id) unless the object is active in a scene; a disabled component
    // may still run routines.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the hook as not overridden, and the component leaves that list.
    virtual void FixedUpdate() { missingHooks_ |= kFixedUpdateHook; }
    virtual void Update() { missingHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { missingHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneGraph;
    friend class TreeCopier;
    friend class ComponentLists;
    friend class RoutineScheduler;

    static constexpr uint8_t kFixedUpdateHook = 1;
    static constexpr uint8_t kUpdateHook = 2;
    static constexpr uint8_t kLateUpdateHook = 4;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled, awake and active in a scene: OnEnable ran, OnDisable not yet
    uint8_t missingHooks_ = 0;
    int listSlot_[4] = {-1, -1, -1, -1};  // start, fixed, update, late (ComponentLists)
    int routineCount_ = 0;
};

}  // namespace Engine

#include "engine/scene/SceneObject.h"  // defines GetComponent
