/*
 * Translates SDL events into the engine's input records and back, keeping nothing between calls.
 * On the way in, TranslateSdlEvent chooses by event type, and the helpers scale positions to
 * drawable pixels, turn y upwards and map keys and buttons; events without a counterpart give no
 * record. ToSdlEvent undoes the same steps for mouse, touch, key, focus and quit records. Both
 * directions depend on a PixelSpace that matches the window, so a change to one conversion needs
 * the matching change in the other.
 */
#include "engine/platform/SdlEventTranslation.h"

namespace Engine {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    Key key;
};

// Searched in both directions, by TranslateKey and ToSdlKey, so each key should appear once. Keys
// missing here are those whose engine code equals SDL's.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_F1, Key::F1},         {SDLK_F2, Key::F2},         {SDLK_F3, Key::F3},       {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},         {SDLK_F6, Key::F6},         {SDLK_F7, Key::F7},       {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},         {SDLK_F10, Key::F10},       {SDLK_F11, Key::F11},     {SDLK_F12, Key::F12},
    {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
    {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl}, {SDLK_LALT, Key::LeftAlt}, {SDLK_RALT, Key::RightAlt},
};

int ToButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // The left button, and also extra ones such as side buttons, come out as 0.
    default: return 0;
    }
}

uint8_t ToSdlButton(int button) { return button == 1 ? SDL_BUTTON_RIGHT : (button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT); }

// Drawable pixels per window unit: a window 800 wide with a drawable of 1600 gives 2. The window
// size must not be zero.
float ScaleX(const PixelSpace& s) { return static_cast<float>(s.pixelWidth) / static_cast<float>(s.windowWidth); }
float ScaleY(const PixelSpace& s) { return static_cast<float>(s.pixelHeight) / static_cast<float>(s.windowHeight); }

// SDL mouse coordinates are window units from the top left.
Vector2 MousePixels(int x, int y, const PixelSpace& s)
{
    // The half unit aims at the middle of the window unit. With height 600 and scale 2, the top
    // row y = 0 gives (600 - 0.5) * 2 = 1199 and the bottom row y = 599 gives 1.
    return {(static_cast<float>(x) + 0.5f) * ScaleX(s), (static_cast<float>(s.windowHeight - y) - 0.5f) * ScaleY(s)};
}

// SDL finger coordinates are 0..1 of the window from the top left.
Vector2 TouchPixels(float x, float y, const PixelSpace& s)
{
    // Fractions need no window size: y = 0.25 on a drawable 1000 high gives 750.
    return {x * static_cast<float>(s.pixelWidth), (1.0f - y) * static_cast<float>(s.pixelHeight)};
}

std::optional<InputEvent> Mouse(EventType type, int x, int y, int button, const PixelSpace& s)
{
    InputEvent e;
    e.type = type;
    e.position = MousePixels(x, y, s);
    e.button = button;
    return e;
}

std::optional<InputEvent> Touch(EventType type, const SDL_TouchFingerEvent& f, const PixelSpace& s)
{
    InputEvent e;
    e.type = type;
    e.position = TouchPixels(f.x, f.y, s);
    // Motion is a fraction of the window as well, and its y is negated because SDL's grows
    // downwards.
    e.delta = {f.dx * static_cast<float>(s.pixelWidth), -f.dy * static_cast<float>(s.pixelHeight)};
    e.fingerId = static_cast<int64_t>(f.fingerId);
    return e;
}

std::optional<InputEvent> KeyEvent(EventType type, const SDL_KeyboardEvent& k)
{
    Key key = TranslateKey(k.keysym.sym);
    // A key the engine has no code for produces no event at all, rather than one marked Unknown.
    if (key == Key::Unknown) return std::nullopt;
    InputEvent e;
    e.type = type;
    e.key = key;
    e.repeat = k.repeat != 0;
    return e;
}

PadButton ToPadButton(uint8_t button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    // Buttons without an engine name, such as stick presses, still arrive, all as Other.
    default: return PadButton::Other;
    }
}

std::optional<InputEvent> PadAxisEvent(const SDL_ControllerAxisEvent& a)
{
    InputEvent e;
    e.type = EventType::PadAxis;
    // The same instance id that the PadAdded record carried, so the two can be matched.
    e.padId = a.which;
    // SDL axes run from -32768 to 32767 and triggers from 0, so this gives about -1..1 and 0..1.
    const float v = static_cast<float>(a.value) / 32767.0f;
    switch (a.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: e.padAxis = PadAxis::LeftX; e.value = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: e.padAxis = PadAxis::LeftY; e.value = -v; break;  // SDL's y points down
    case SDL_CONTROLLER_AXIS_RIGHTX: e.padAxis = PadAxis::RightX; e.value = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: e.padAxis = PadAxis::RightY; e.value = -v; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: e.padAxis = PadAxis::LeftTrigger; e.value = v; break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: e.padAxis = PadAxis::RightTrigger; e.value = v; break;
    default: return std::nullopt;
    }
    // -32768 / 32767 lies just below -1, and negating it for a y axis just above 1; both are cut
    // back into range.
    e.value = e.value < -1.0f ? -1.0f : (e.value > 1.0f ? 1.0f : e.value);
    return e;
}

std::optional<InputEvent> PadButtonEvent(EventType type, const SDL_ControllerButtonEvent& b)
{
    InputEvent e;
    e.type = type;
    e.padId = b.which;
    e.padButton = ToPadButton(b.button);
    return e;
}

std::optional<InputEvent> Simple(EventType type)
{
    InputEvent e;
    e.type = type;
    return e;
}

}  // namespace

Key TranslateKey(SDL_Keycode code)
{
    // SDL's keycodes for printable keys are their ASCII codes, so a cast is enough.
    if (code >= 'a' && code <= 'z') return static_cast<Key>(code);
    // Codes 32 to 64, which include the space and the digits: '7' stays 55.
    if (code >= ' ' && code <= '@') return static_cast<Key>(code);
    // These four have the same number on both sides, yet are listed so that other control codes do
    // not slip through.
    switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    default: break;
    }
    for (const KeyPair& p : kNamedKeys)
        if (p.sdl == code) return p.key;
    return Key::Unknown;
}

SDL_Keycode ToSdlKey(Key key)
{
    for (const KeyPair& p : kNamedKeys)
        if (p.key == key) return p.sdl;
    // Letters, digits and the four control keys share their numbers with SDL, so they convert by
    // value; Unknown becomes 0, SDL's own unknown key.
    return static_cast<SDL_Keycode>(key);
}

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& ev, const PixelSpace& s)
{
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can imitate a mouse from touches. Those fingers already arrive as touch events, so
        // letting these through would report each touch twice.
        if (ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return Mouse(ev.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp, ev.button.x,
                     ev.button.y, ToButton(ev.button.button), s);
    case SDL_MOUSEMOTION: {
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        auto e = Mouse(EventType::MouseMove, ev.motion.x, ev.motion.y, 0, s);
        // Mouse() always returns a record, so it can be dereferenced unchecked. At scale 2 a
        // motion of (3, 4) becomes (6, -8).
        e->delta = {static_cast<float>(ev.motion.xrel) * ScaleX(s), -static_cast<float>(ev.motion.yrel) * ScaleY(s)};
        return e;
    }
    case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        InputEvent e;
        e.type = EventType::MouseWheel;
        // With reversed scrolling SDL delivers negated values and says so; multiplying by -1
        // restores the usual direction.
        float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // The precise values keep the fractions of a step that smooth wheels and touchpads send.
        e.delta = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
        return e;
    }
    case SDL_FINGERDOWN: return Touch(EventType::TouchDown, ev.tfinger, s);
    case SDL_FINGERMOTION: return Touch(EventType::TouchMove, ev.tfinger, s);
    case SDL_FINGERUP: return Touch(EventType::TouchUp, ev.tfinger, s);
    case SDL_KEYDOWN: return KeyEvent(EventType::KeyDown, ev.key);
    case SDL_KEYUP: return KeyEvent(EventType::KeyUp, ev.key);
    case SDL_QUIT: return Simple(EventType::Quit);
    case SDL_CONTROLLERAXISMOTION: return PadAxisEvent(ev.caxis);
    case SDL_CONTROLLERBUTTONDOWN: return PadButtonEvent(EventType::PadButtonDown, ev.cbutton);
    case SDL_CONTROLLERBUTTONUP: return PadButtonEvent(EventType::PadButtonUp, ev.cbutton);
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Simple(EventType::FocusGained);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Simple(EventType::FocusLost);
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            InputEvent e;
            e.type = EventType::Resized;
            // Taken from the PixelSpace, because the event's own numbers are window units; the
            // caller must pass one measured after the change.
            e.width = s.pixelWidth;
            e.height = s.pixelHeight;
            return e;
        }
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

std::optional<SDL_Event> ToSdlEvent(const InputEvent& e, const PixelSpace& s, Uint32 windowId)
{
    SDL_Event ev;
    // Fields not set below read as zero. That leaves the mouse id different from
    // SDL_TOUCH_MOUSEID, so TranslateSdlEvent does not drop the event.
    SDL_zero(ev);
    int wx = static_cast<int>(e.position.x / ScaleX(s));
    // Undoes MousePixels, with truncation removing the half unit: at height 600 and scale 2, y =
    // 1199 gives 599.5, cut to 599, and 600 - 1 - 599 = 0.
    int wy = s.windowHeight - 1 - static_cast<int>(e.position.y / ScaleY(s));
    float fx = e.position.x / static_cast<float>(s.pixelWidth);
    // Undoes TouchPixels: 750 on a drawable 1000 high gives 0.25 from the top.
    float fy = 1.0f - e.position.y / static_cast<float>(s.pixelHeight);
    switch (e.type) {
    case EventType::MouseDown:
    case EventType::MouseUp:
        ev.type = e.type == EventType::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.button = ToSdlButton(e.button);
        ev.button.state = e.type == EventType::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.windowID = windowId;
        ev.button.x = wx;
        ev.button.y = wy;
        return ev;
    case EventType::MouseMove:
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = windowId;
        ev.motion.x = wx;
        ev.motion.y = wy;
        // Whole window units only, truncated towards zero: a delta of 5 pixels at scale 2 becomes
        // 2.
        ev.motion.xrel = static_cast<int>(e.delta.x / ScaleX(s));
        ev.motion.yrel = -static_cast<int>(e.delta.y / ScaleY(s));
        return ev;
    case EventType::MouseWheel:
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.windowID = windowId;
        // TranslateSdlEvent reads the precise pair; the integer pair carries whole steps, so 0.5
        // is 0 there. The direction stays zero, SDL's normal one, and nothing is flipped on the
        // way back.
        ev.wheel.preciseX = e.delta.x;
        ev.wheel.preciseY = e.delta.y;
        ev.wheel.x = static_cast<int>(e.delta.x);
        ev.wheel.y = static_cast<int>(e.delta.y);
        return ev;
    case EventType::TouchDown:
    case EventType::TouchMove:
    case EventType::TouchUp:
        ev.type = e.type == EventType::TouchDown ? SDL_FINGERDOWN
                  : e.type == EventType::TouchMove ? SDL_FINGERMOTION
                                                    : SDL_FINGERUP;
        ev.tfinger.fingerId = static_cast<SDL_FingerID>(e.fingerId);
        ev.tfinger.x = fx;
        ev.tfinger.y = fy;
        ev.tfinger.dx = e.delta.x / static_cast<float>(s.pixelWidth);
        ev.tfinger.dy = -e.delta.y / static_cast<float>(s.pixelHeight);
        ev.tfinger.pressure = 1.0f;
        return ev;
    case EventType::KeyDown:
    case EventType::KeyUp:
        ev.type = e.type == EventType::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = e.type == EventType::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        ev.key.windowID = windowId;
        ev.key.repeat = e.repeat ? 1 : 0;
        ev.key.keysym.sym = ToSdlKey(e.key);
        return ev;
    case EventType::Quit:
        ev.type = SDL_QUIT;
        return ev;
    case EventType::FocusGained:
    case EventType::FocusLost:
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = windowId;
        ev.window.event = e.type == EventType::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        return ev;
    case EventType::Resized:
        // The size comes from the window itself, not from a fake record.
        return std::nullopt;
    case EventType::PadAdded:
    case EventType::PadRemoved:
    case EventType::PadButtonDown:
    case EventType::PadButtonUp:
    case EventType::PadAxis:
        // Controller input comes from a device (SDL's virtual joystick stands in for one).
        return std::nullopt;
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum.
    return std::nullopt;
}

}  // namespace Engine
