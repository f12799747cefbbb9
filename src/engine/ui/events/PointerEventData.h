#pragma once
// The record of one pointer (a finger or a mouse button) that the event system keeps between
// frames and hands to every handler it calls.

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/RaycastResult.h"

#include <vector>

namespace Engine::UI {

class EventSystem;

// What selection handlers get; pointer handlers get the PointerEventData below.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const { return eventSystem_; }

private:
    EventSystem* eventSystem_;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<SceneObject> pointerEnter;
    Handle<SceneObject> rawPointerPress;
    Handle<SceneObject> pointerDrag;
    // Objects the pointer is inside, from the enter target up (enter and exit bookkeeping).
    std::vector<Handle<SceneObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    // Setting a new press target remembers the old one, which click counting compares with.
    SceneObject* pointerPress() const { return pointerPress_.get(); }
    void SetPointerPress(SceneObject* target)
    {
        if (pointerPress_.get() == target) return;
        lastPress_ = pointerPress_;
        pointerPress_ = target;
    }
    SceneObject* lastPress() const { return lastPress_.get(); }

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

private:
    Handle<SceneObject> pointerPress_;
    Handle<SceneObject> lastPress_;
};

}  // namespace Engine::UI
