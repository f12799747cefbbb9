/*
 * Turns controller state into mouse records. Feed stores stick, trigger and button state per pad
 * and takes the cursor position from mouse records; Advance then merges the pads, moves the shared
 * cursor and sends a move or a button record only when something changed. Cursor position and
 * pressed state persist between frames, which is what makes those changes detectable.
 */
#include "engine/ui/events/GamepadPointer.h"

#include "engine/ui/events/BaseInput.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// Radial dead zone, then a square curve: small deflections aim finely, full ones travel fast.
Vector2 Response(Vector2 stick)
{
    const float length = std::min(std::sqrt(stick.x * stick.x + stick.y * stick.y), 1.0f);
    if (length <= GamepadPointer::kDeadZone) return {};
    // Rescales the travel beyond the dead zone to 0..1, so motion starts from zero at its edge. A
    // stick at (0.6, 0) gives t = 0.5 and a push of 0.25; at (1, 0) the push is 1.
    const float t = (length - GamepadPointer::kDeadZone) / (1.0f - GamepadPointer::kDeadZone);
    const float scale = t * t / length;
    return {stick.x * scale, stick.y * scale};
}

InputEvent MouseRecord(EventType type, Vector2 position, Vector2 delta = {})
{
    InputEvent e;
    e.type = type;
    e.position = position;
    e.delta = delta;
    e.button = 0;
    return e;
}

}  // namespace

GamepadPointer::Pad& GamepadPointer::Find(int64_t id)
{
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it != pads_.end()) return *it;
    pads_.push_back(Pad{id});
    return pads_.back();
}

void GamepadPointer::Feed(const InputEvent& e)
{
    switch (e.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
        cursor_ = e.position;
        placed_ = true;
        break;
    // Removing a pad also drops what it held, so the next Advance sends the mouse up if no other
    // pad presses.
    case EventType::PadRemoved: std::erase_if(pads_, [&](const Pad& p) { return p.id == e.padId; }); break;
    case EventType::PadAxis: {
        Pad& pad = Find(e.padId);
        switch (e.padAxis) {
        case PadAxis::LeftX: pad.stick.x = e.value; break;
        case PadAxis::LeftY: pad.stick.y = e.value; break;
        case PadAxis::RightTrigger:
            pad.trigger = e.value;
            // Between the two limits the state is left alone: a trigger at 0.5 presses, still
            // holds at 0.4 and lets go at 0.3.
            if (pad.trigger >= kPressAt) pad.triggerDown = true;
            if (pad.trigger <= kReleaseAt) pad.triggerDown = false;
            break;
        default: break;
        }
        break;
    }
    case EventType::PadButtonDown:
    case EventType::PadButtonUp:
        if (e.padButton == PadButton::A) Find(e.padId).buttonDown = e.type == EventType::PadButtonDown;
        break;
    default: break;
    }
}

bool GamepadPointer::Advance(float dt, int screenWidth, int screenHeight, BaseInput& input)
{
    const float width = static_cast<float>(std::max(screenWidth, 1));
    const float height = static_cast<float>(std::max(screenHeight, 1));
    // Recentred each frame until placed, so it follows a change of screen size without counting as
    // movement.
    if (!placed_) cursor_ = {width * 0.5f, height * 0.5f};

    // The pad pushed furthest steers; any pad's trigger or A presses.
    Vector2 push;
    bool press = false;
    for (const Pad& pad : pads_) {
        const Vector2 r = Response(pad.stick);
        if (r.x * r.x + r.y * r.y > push.x * push.x + push.y * push.y) push = r;
        press = press || pad.triggerDown || pad.buttonDown;
    }
    // At height 1080 and dt 1/60 a push of 1 moves 16.2 pixels; a negative dt moves nothing.
    const float step = kSpeed * height * std::max(dt, 0.0f);
    const Vector2 before = cursor_;
    cursor_.x = std::clamp(cursor_.x + push.x * step, 0.0f, width - 1.0f);
    cursor_.y = std::clamp(cursor_.y + push.y * step, 0.0f, height - 1.0f);
    const bool moved = cursor_.x != before.x || cursor_.y != before.y;
    if (moved) {
        placed_ = true;
        input.Feed(MouseRecord(EventType::MouseMove, cursor_, {cursor_.x - before.x, cursor_.y - before.y}));
    }
    // Sent after the move record, so the button changes at the new cursor position.
    if (press != pressed_) {
        pressed_ = press;
        input.Feed(MouseRecord(press ? EventType::MouseDown : EventType::MouseUp, cursor_));
    }
    return moved;
}

}  // namespace Engine::UI
