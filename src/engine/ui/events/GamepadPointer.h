#pragma once
// A game controller as a mouse: the left stick moves a cursor, the right trigger or A held is the
// left button. So a pad draws strokes, drags the carousel and presses buttons through the same
// pointer path as the mouse. The real mouse moves the same cursor.

#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {

class BaseInput;

class GamepadPointer {
public:
    // Full deflection crosses this share of the screen height a second.
    static constexpr float kSpeed = 0.9f;
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kPressAt = 0.5f;    // trigger travel that presses
    static constexpr float kReleaseAt = 0.3f;  // and releases: no chatter at the threshold

    // A frame's platform record: pad records change the pad's state, mouse motion moves the cursor.
    void Feed(const InputEvent& event);
    // Moves the cursor for this frame and feeds the mouse records that result into input.
    // True when the pad moved the cursor (the system cursor should follow it).
    bool Advance(float dt, int screenWidth, int screenHeight, BaseInput& input);

    Vector2 cursor() const { return cursor_; }
    bool pressed() const { return pressed_; }

private:
    struct Pad {
        int64_t id = 0;
        Vector2 stick;
        float trigger = 0.0f;
        bool triggerDown = false;
        bool buttonDown = false;
    };
    Pad& Find(int64_t id);

    std::vector<Pad> pads_;
    Vector2 cursor_;
    bool placed_ = false;  // the cursor starts mid-screen until the mouse or a pad places it
    bool pressed_ = false;
};

}  // namespace Engine::UI
