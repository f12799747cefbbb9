/*
 * Keeps one event record per pointer id and refreshes it when a touch or the mouse is read:
 * position, movement, then a raycast at the new position. A record has to be refreshed before it
 * goes to ProcessMove or ProcessDrag, which rely on that hit, position and delta. Records stay in
 * the map until removed or until ClearSelection, so press and drag state carries over between
 * frames. The raycast cache is scratch space, emptied after each use.
 */
#include "engine/ui/events/PointerInputModule.h"

#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace Engine::UI {

namespace {
bool ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold, bool useDragThreshold)
{
    if (!useDragThreshold) return true;
    // Squares on both sides avoid a square root. With a threshold of 10, a move of (6, 8) gives
    // 100 >= 100 and starts the drag.
    return (pressPosition - currentPosition).sqrMagnitude() >= threshold * threshold;
}
}  // namespace

PointerEventData* PointerInputModule::FindPointerData(int id)
{
    auto it = pointerData_.find(id);
    return it == pointerData_.end() ? nullptr : &it->second;
}

PointerEventData& PointerInputModule::GetPointerData(int id, bool& created)
{
    auto it = pointerData_.find(id);
    created = it == pointerData_.end();
    if (created) {
        // Map nodes don't move, so references to records stay valid while others are added;
        // erasing a record ends them.
        it = pointerData_.emplace(id, PointerEventData(eventSystem())).first;
        it->second.pointerId = id;
    }
    return it->second;
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released)
{
    bool created = false;
    PointerEventData& data = GetPointerData(touch.fingerId, created);
    pressed = created || touch.began;
    released = touch.ended;
    if (created) data.position = touch.position;
    // A new or ending touch reports no movement, so ProcessDrag does nothing with it in that
    // frame.
    data.delta = (pressed || released) ? Vector2() : touch.position - data.position;
    data.position = touch.position;
    data.button = InputButton::Left;
    if (EventSystem* system = eventSystem()) system->RaycastAll(data, raycastResultCache);
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
    raycastResultCache.clear();
    return data;
}

FramePressState PointerInputModule::StateForMouseButton(const BaseInput& input, int button)
{
    bool down = input.GetMouseButtonDown(button);
    bool up = input.GetMouseButtonUp(button);
    // Tested first, or a press and release within one frame would lose one of the two.
    if (down && up) return FramePressState::PressedAndReleased;
    if (down) return FramePressState::Pressed;
    if (up) return FramePressState::Released;
    return FramePressState::NotChanged;
}

MouseState& PointerInputModule::GetMousePointerEventData()
{
    bool created = false;
    PointerEventData& left = GetPointerData(kMouseLeftId, created);
    Vector2 pos = input().mousePosition();
    // A new record starts at the pointer, so its first delta is zero rather than the distance from
    // the origin.
    if (created) left.position = pos;
    left.delta = pos - left.position;
    left.position = pos;
    left.scrollDelta = input().mouseScrollDelta();
    left.button = InputButton::Left;
    if (EventSystem* system = eventSystem()) system->RaycastAll(left, raycastResultCache);
    left.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
    raycastResultCache.clear();

    // One raycast is enough because all three buttons share a position. Only left keeps the
    // scroll, so the same wheel motion isn't reported three times.
    auto copyInto = [&](int pointerId, InputButton button) -> PointerEventData& {
        bool made = false;
        PointerEventData& d = GetPointerData(pointerId, made);
        d.position = left.position;
        d.delta = left.delta;
        d.scrollDelta = Vector2();
        d.pointerCurrentRaycast = left.pointerCurrentRaycast;
        d.pointerEnter = left.pointerEnter;
        d.button = button;
        return d;
    };
    PointerEventData& right = copyInto(kMouseRightId, InputButton::Right);
    PointerEventData& middle = copyInto(kMouseMiddleId, InputButton::Middle);

    mouseState_.left = {StateForMouseButton(input(), 0), &left};
    mouseState_.right = {StateForMouseButton(input(), 1), &right};
    mouseState_.middle = {StateForMouseButton(input(), 2), &middle};
    return mouseState_;
}

void PointerInputModule::ProcessMove(PointerEventData& eventData)
{
    HandlePointerExitAndEnter(eventData, eventData.pointerCurrentRaycast.gameObject.get());
}

void PointerInputModule::ProcessDrag(PointerEventData& eventData)
{
    if (!eventData.IsPointerMoving() || !eventData.pointerDrag) return;
    EventSystem* system = eventSystem();
    float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 10.0f;
    if (!eventData.dragging &&
        ShouldStartDrag(eventData.pressPosition, eventData.position, threshold, eventData.useDragThreshold)) {
        Execute(eventData.pointerDrag.get(), eventData, &IBeginDragHandler::OnBeginDrag);
        eventData.dragging = true;
    }
    if (!eventData.dragging) return;
    // A drag that left the pressed object takes the press away: no click at the release.
    if (eventData.pointerPress() != eventData.pointerDrag.get()) {
        // The press target gets its pointer-up before it is forgotten; clearing it first would
        // leave nothing to call.
        Execute(eventData.pointerPress(), eventData, &IPointerUpHandler::OnPointerUp);
        eventData.eligibleForClick = false;
        eventData.SetPointerPress(nullptr);
        eventData.rawPointerPress = nullptr;
    }
    Execute(eventData.pointerDrag.get(), eventData, &IDragHandler::OnDrag);
}

void PointerInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo)
{
    EventSystem* system = eventSystem();
    if (!system) return;
    SceneObject* selectHandler = GetEventHandler<ISelectHandler>(currentOverGo);
    // Going through GetEventHandler lets a press on a child keep its selected parent; over nothing
    // the handler is null and any selection is cleared.
    if (selectHandler != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr);
}

void PointerInputModule::ClearSelection()
{
    // Exits are sent while the records still hold the hovered objects, so the map is cleared
    // afterwards.
    for (auto& [id, data] : pointerData_) HandlePointerExitAndEnter(data, nullptr);
    pointerData_.clear();
    if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(nullptr);
}

}  // namespace Engine::UI
