#pragma once
// The engine's own input records, turned from the platform's events once per frame.
// Positions are pixels of the drawable with (0, 0) at the bottom left.

#include "engine/math/Vector2.h"

#include <cstdint>

namespace Engine {

enum class EventType {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    FocusGained,
    FocusLost,
    Quit,
    Resized,
    PadAdded,       // a game controller was plugged in (or found at start)
    PadRemoved,
    PadButtonDown,
    PadButtonUp,
    PadAxis,        // a stick or trigger moved
};

enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Other };
// Sticks are -1..1 with y up (away from the player); triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// Printable keys keep their ASCII code (lower case letters); the rest live above 0xFF.
enum class Key : int {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    F1 = 0x101, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left = 0x120, Right, Up, Down,
    LeftShift = 0x130, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};

struct InputEvent {
    EventType type = EventType::Quit;
    Vector2 position;     // mouse and touch events
    Vector2 delta;        // motion in pixels (y up), or wheel steps (y up = away from the player)
    int button = 0;       // 0 left, 1 right, 2 middle
    int64_t fingerId = 0; // touch events
    Key key = Key::Unknown;
    bool repeat = false;  // key held down
    int width = 0;        // Resized: new drawable size in pixels
    int height = 0;
    int64_t padId = 0;    // game controller events: which controller
    PadButton padButton = PadButton::Other;
    PadAxis padAxis = PadAxis::LeftX;
    float value = 0.0f;   // PadAxis
};

}  // namespace Engine
