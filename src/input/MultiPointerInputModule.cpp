/*
 * Turns touches and mouse buttons into press, click, drag and drop events on scene objects.
 * UpdateModule samples the mouse position; Process handles the touches or, when there are none and
 * a mouse is present, the three mouse buttons. Both paths share Press and ReleaseSteps and differ
 * in how they send enter and exit events. inputPointerId names the pointer last pressed or
 * released, which lets UpdateModule end that pointer's drag when focus is lost.
 */
#include "input/MultiPointerInputModule.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace Morvek::HyperCasual {

using namespace Engine::UI;
using Engine::SceneObject;

namespace {
constexpr float kMultiClickSeconds = 0.3f;
}

bool MultiPointerInputModule::ShouldIgnoreEventsOnNoFocus() const
{
    const std::string& family = input().operatingSystemFamily;
    return family == "Windows" || family == "Linux" || family == "MacOSX";
}

bool MultiPointerInputModule::Unfocused() const
{
    EventSystem* system = eventSystem();
    // Without an event system the module counts as focused.
    return ShouldIgnoreEventsOnNoFocus() && system && !system->isFocused();
}

PointerEventData* MultiPointerInputModule::inputPointerEvent()
{
    return inputPointerId ? FindPointerData(*inputPointerId) : nullptr;
}

void MultiPointerInputModule::UpdateModule()
{
    if (Unfocused()) {
        PointerEventData* e = inputPointerEvent();
        // Process does nothing while unfocused, so the release has to be sent from here or the
        // dragged object would not hear that its drag ended.
        if (e && e->pointerDrag && e->dragging) ReleaseMouse(*e, e->pointerCurrentRaycast.gameObject.get());
        inputPointerId.reset();
        return;
    }
    // The two samples are compared in ShouldActivateModule, where any difference counts as mouse
    // movement.
    lastMousePosition = mousePosition;
    mousePosition = input().mousePosition();
}

bool MultiPointerInputModule::IsModuleSupported() { return input().mousePresent || input().touchSupported; }

bool MultiPointerInputModule::ShouldActivateModule()
{
    if (!PointerInputModule::ShouldActivateModule()) return false;
    return (mousePosition - lastMousePosition).sqrMagnitude() > 0.0f || input().touchCount() > 0 ||
           input().GetMouseButtonDown(0);
}

void MultiPointerInputModule::ActivateModule()
{
    if (Unfocused()) return;
    PointerInputModule::ActivateModule();
    // Both samples start equal, so the distance the mouse covered before activation does not count
    // as movement.
    mousePosition = lastMousePosition = input().mousePosition();
    if (EventSystem* system = eventSystem()) {
        SceneObject* toSelect = system->currentSelectedGameObject();
        if (!toSelect) toSelect = system->firstSelectedGameObject.get();
        system->SetSelectedGameObject(toSelect);
    }
}

void MultiPointerInputModule::DeactivateModule()
{
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void MultiPointerInputModule::Process()
{
    if (Unfocused()) return;
    SendUpdateEventToSelectedObject();
    if (!ProcessTouchEvents() && input().mousePresent) ProcessMouseEvent();
}

bool MultiPointerInputModule::SendUpdateEventToSelectedObject()
{
    EventSystem* system = eventSystem();
    if (!system || !system->currentSelectedGameObject()) return false;
    BaseEventData data(system);
    return Execute(system->currentSelectedGameObject(), data, &IUpdateSelectedHandler::OnUpdateSelected);
}

bool MultiPointerInputModule::ProcessTouchEvents()
{
    for (int i = 0; i < input().touchCount(); ++i) {
        const Touch& touch = input().GetTouch(i);
        if (touch.type == TouchType::Indirect) continue;
        bool pressed = false, released = false;
        PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        if (released) {
            // Comes after ProcessTouchPress because the release events still use this record; the
            // pointer reference must not be used from here on.
            RemovePointerData(touch.fingerId);
        } else {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
    }
    // Skipped indirect touches count as well, so they alone also keep the mouse from being
    // processed.
    return input().touchCount() > 0;
}

void MultiPointerInputModule::Press(PointerEventData& e, SceneObject* currentOverGo, bool withEnterExit)
{
    e.eligibleForClick = true;
    e.delta = Engine::Vector2();
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo);
    // A touch has no hover before it lands, so its enter events go out here, ahead of the press.
    // Mouse presses pass false.
    if (withEnterExit && e.pointerEnter.get() != currentOverGo) HandlePointerExitAndEnter(e, currentOverGo);

    SceneObject* newPressed = ExecuteHierarchy(currentOverGo, e, &IPointerDownHandler::OnPointerDown);
    // When nothing takes the press, the click handler becomes the pressed object; with a null
    // pointerPress, ReleaseSteps would send no click.
    if (!newPressed) newPressed = GetEventHandler<IPointerClickHandler>(currentOverGo);

    const float now = Engine::Time::unscaledTime();
    if (newPressed && newPressed == e.lastPress()) {
        // The gap runs from the previous press, not from the first. While lastPress stays the same
        // object, presses at 1.0, 1.2 and 1.6 s give counts 1, 2 and 1, since the last gap of 0.4
        // s is over the limit.
        e.clickCount = now - e.clickTime < kMultiClickSeconds ? e.clickCount + 1 : 1;
    } else {
        e.clickCount = 1;
    }
    e.clickTime = now;
    e.SetPointerPress(newPressed);
    e.rawPointerPress = currentOverGo;
    // Looked up separately from the press, so one object can take the press while another, such as
    // a parent, takes the drag.
    e.pointerDrag = GetEventHandler<IDragHandler>(currentOverGo);
    if (e.pointerDrag) Execute(e.pointerDrag.get(), e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    inputPointerId = e.pointerId;
}

void MultiPointerInputModule::ReleaseSteps(PointerEventData& e, SceneObject* currentOverGo)
{
    Execute(e.pointerPress(), e, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(currentOverGo);
    // A click needs the release to be over the object that took the press: pressing A and
    // releasing over B gives A its OnPointerUp but no click. A drag in progress ends in a drop on
    // B instead.
    if (e.pointerPress() && e.pointerPress() == clickHandler && e.eligibleForClick) {
        Execute(e.pointerPress(), e, &IPointerClickHandler::OnPointerClick);
    } else if (e.pointerDrag && e.dragging) {
        ExecuteHierarchy(currentOverGo, e, &IDropHandler::OnDrop);
    }
    e.eligibleForClick = false;
    e.SetPointerPress(nullptr);
    e.rawPointerPress = nullptr;
    // Sent after the drop and before the two resets below, so both the drop target and the dragged
    // object still see pointerDrag and dragging set.
    if (e.pointerDrag && e.dragging) Execute(e.pointerDrag.get(), e, &IEndDragHandler::OnEndDrag);
    e.dragging = false;
    e.pointerDrag = nullptr;
}

void MultiPointerInputModule::ProcessTouchPress(PointerEventData& e, bool pressed, bool released)
{
    SceneObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
    if (pressed) Press(e, currentOverGo, true);
    if (released) {
        ReleaseSteps(e, currentOverGo);
        // A lifted finger is no longer over anything.
        ExecuteHierarchy(e.pointerEnter.get(), e, &IPointerExitHandler::OnPointerExit);
        e.pointerEnter = nullptr;
        inputPointerId = e.pointerId;
    }
}

void MultiPointerInputModule::ReleaseMouse(PointerEventData& e, SceneObject* currentOverGo)
{
    ReleaseSteps(e, currentOverGo);
    if (currentOverGo != e.pointerEnter.get()) {
        // If the object under the mouse is no longer the entered one, everything is left first and
        // the new object is then entered afresh.
        HandlePointerExitAndEnter(e, nullptr);
        HandlePointerExitAndEnter(e, currentOverGo);
    }
    inputPointerId = e.pointerId;
}

void MultiPointerInputModule::ProcessMousePress(MouseButtonEventData& data)
{
    PointerEventData& e = *data.buttonData;
    SceneObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
    // Two separate tests, because a quick click can press and release within one frame; the press
    // must then come first.
    if (data.PressedThisFrame()) Press(e, currentOverGo, false);
    if (data.ReleasedThisFrame()) ReleaseMouse(e, currentOverGo);
}

void MultiPointerInputModule::ProcessMouseEvent(int id)
{
    (void)id;  // one mouse: the buttons' records are shared by every id
    MouseState& mouse = GetMousePointerEventData();
    PointerEventData& left = *mouse.left.buttonData;
    currentFocusedObject = left.pointerCurrentRaycast.gameObject;

    ProcessMousePress(mouse.left);
    // Movement and scrolling use the left button's record alone; the right and middle buttons add
    // only their presses and drags.
    ProcessMove(left);
    ProcessDrag(left);
    ProcessMousePress(mouse.right);
    ProcessDrag(*mouse.right.buttonData);
    ProcessMousePress(mouse.middle);
    ProcessDrag(*mouse.middle.buttonData);

    if (!Engine::Mathf::Approximately(left.scrollDelta.sqrMagnitude(), 0.0f)) {
        SceneObject* scrollHandler = GetEventHandler<IScrollHandler>(left.pointerCurrentRaycast.gameObject.get());
        ExecuteHierarchy(scrollHandler, left, &IScrollHandler::OnScroll);
    }
}

}  // namespace Morvek::HyperCasual
