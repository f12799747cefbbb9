/*
 * Turns the platform's input records into mouse and touch state that readers poll. BeginFrame
 * clears what lasts a single frame (button edges, scroll, touch deltas, ended touches), and Feed
 * then applies records one by one. Held buttons, the mouse position and live touches carry over.
 * The order matters: an edge fed before BeginFrame is wiped by it.
 */
#include "engine/ui/events/BaseInput.h"

#include "engine/core/Application.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine::UI {

BaseInput& BaseInput::Shared()
{
    static BaseInput input = [] {
        // The step calls Shared() when it runs and does not capture i, a local that is gone once
        // this initialiser returns.
        World::AddResetStep([] { Shared().Reset(); });
        BaseInput i;
        i.mousePresent = !Application::isMobilePlatform();
        i.operatingSystemFamily = std::string(Application::platformFamily());
        return i;
    }();
    return input;
}

void BaseInput::Reset()
{
    // Assigning a fresh object clears every field, so the device facts and the observer are saved
    // first and put back after. A new field that must outlive a reset has to join them.
    std::string family = operatingSystemFamily;
    bool mouse = mousePresent, touch = touchSupported;
    auto observer = std::move(feedObserver);
    *this = BaseInput();
    feedObserver = std::move(observer);
    operatingSystemFamily = family;
    mousePresent = mouse;
    touchSupported = touch;
}

void BaseInput::BeginFrame()
{
    // Ended touches are removed here and not in Feed, so readers can see the ended flag for one
    // frame.
    std::erase_if(touches_, [](const Finger& f) { return f.touch.ended; });
    for (Finger& f : touches_) {
        f.touch.began = false;
        f.touch.deltaPosition = Vector2();
    }
    scrollDelta_ = Vector2();
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
}

BaseInput::Finger* BaseInput::FindFinger(int64_t platformId)
{
    for (Finger& f : touches_) {
        // Skipping ended touches lets a finger that lifts and lands again within one frame start a
        // new touch under the same platform id.
        if (f.platformId == platformId && !f.touch.ended) return &f;
    }
    return nullptr;
}

int BaseInput::FreeFingerId() const
{
    // Finds the lowest id not in the list: with 0 and 2 taken it returns 1. A touch that ended
    // this frame still holds its id.
    for (int id = 0;; ++id) {
        bool taken = std::any_of(touches_.begin(), touches_.end(), [id](const Finger& f) { return f.touch.fingerId == id; });
        if (!taken) return id;
    }
}

bool BaseInput::GetMouseButton(int button) const { return button >= 0 && button < 3 && held_[button]; }
bool BaseInput::GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && down_[button]; }
bool BaseInput::GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && up_[button]; }

void BaseInput::Feed(const InputEvent& event)
{
    if (feedObserver) feedObserver(event);
    const int b = event.button;
    const bool validButton = b >= 0 && b < 3;
    switch (event.type) {
    case EventType::MouseMove: mousePosition_ = event.position; break;
    case EventType::MouseDown:
        mousePosition_ = event.position;
        if (validButton) held_[b] = down_[b] = true;
        break;
    case EventType::MouseUp:
        mousePosition_ = event.position;
        if (validButton) {
            // The down flag stays set, so a press and release within one frame report both edges
            // although the button is no longer held.
            held_[b] = false;
            up_[b] = true;
        }
        break;
    case EventType::MouseWheel: scrollDelta_ += event.delta; break;
    case EventType::TouchDown: {
        if (FindFinger(event.fingerId)) break;  // a repeated down keeps the touch it has
        Finger f;
        f.platformId = event.fingerId;
        f.touch.fingerId = FreeFingerId();
        f.touch.position = event.position;
        f.touch.began = true;
        touches_.push_back(f);
        break;
    }
    case EventType::TouchMove:
        if (Finger* f = FindFinger(event.fingerId)) {
            // Deltas add up over the frame and must be taken before the position is overwritten: x
            // going from 10 to 14 to 20 gives 4 + 6 = 10.
            f->touch.deltaPosition += event.position - f->touch.position;
            f->touch.position = event.position;
        }
        break;
    case EventType::TouchUp:
        if (Finger* f = FindFinger(event.fingerId)) {
            f->touch.deltaPosition += event.position - f->touch.position;
            f->touch.position = event.position;
            f->touch.ended = true;
        }
        break;
    default: break;
    }
}

}  // namespace Engine::UI
