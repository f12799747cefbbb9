// A controller plugged in, used and pulled out, through SDL's virtual joystick: what the window's
// event poll reports and what a rumble reaches.

#include "engine/platform/Gamepads.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Engine;

namespace {

struct RumbleLog {
    std::vector<std::pair<Uint16, Uint16>> calls;
};

int RecordRumble(void* userdata, Uint16 low, Uint16 high)
{
    static_cast<RumbleLog*>(userdata)->calls.emplace_back(low, high);
    return 0;
}

// A virtual controller with the standard layout, so SDL maps it as a game controller.
int AttachPad(RumbleLog& log)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.userdata = &log;
    desc.Rumble = RecordRumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

std::vector<InputEvent> PadRecords(Window& w)
{
    std::vector<InputEvent> events;
    w.PollEvents(events);
    std::erase_if(events, [](const InputEvent& e) {
        return e.type != EventType::PadAdded && e.type != EventType::PadRemoved && e.type != EventType::PadAxis &&
               e.type != EventType::PadButtonDown && e.type != EventType::PadButtonUp;
    });
    return events;
}

std::unique_ptr<Window> HiddenWindow()
{
    // A hidden window never has focus, and SDL drops pad input without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    return Window::Open(options);
}

}  // namespace

TEST(Gamepad, APluggedPadIsReadRumbledAndForgottenWhenPulled)
{
    auto window = HiddenWindow();
    ASSERT_TRUE(window);
    PadRecords(*window);
    EXPECT_EQ(Gamepads::Connected(), 0);
    EXPECT_FALSE(Gamepads::Rumble(1.0f, 1.0f, 100)) << "nothing to rumble";

    RumbleLog log;
    const int index = AttachPad(log);
    ASSERT_GE(index, 0) << SDL_GetError();
    auto plugged = PadRecords(*window);
    ASSERT_EQ(plugged.size(), 1u);
    EXPECT_EQ(plugged[0].type, EventType::PadAdded);
    const int64_t id = plugged[0].padId;
    EXPECT_EQ(Gamepads::Connected(), 1);

    PadRecords(*window);  // SDL takes the first reading after opening as the resting position
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(static_cast<SDL_JoystickID>(id));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    // A trigger's raw travel is the full axis range: three quarters of it in.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    auto used = PadRecords(*window);
    auto axis = [&](PadAxis a) {
        auto it = std::find_if(used.begin(), used.end(),
                               [&](const InputEvent& e) { return e.type == EventType::PadAxis && e.padAxis == a; });
        return it == used.end() ? -99.0f : it->value;
    };
    EXPECT_NEAR(axis(PadAxis::LeftX), 1.0f, 1e-3f);
    EXPECT_NEAR(axis(PadAxis::LeftY), 1.0f, 1e-3f) << "y up, as the screen's";
    EXPECT_NEAR(axis(PadAxis::RightTrigger), 0.75f, 1e-3f);
    EXPECT_TRUE(std::any_of(used.begin(), used.end(), [&](const InputEvent& e) {
        return e.type == EventType::PadButtonDown && e.padButton == PadButton::A && e.padId == id;
    }));

    EXPECT_TRUE(Gamepads::Rumble(0.5f, 1.0f, 100));
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_NEAR(log.calls[0].first, 32767, 1);
    EXPECT_EQ(log.calls[0].second, 65535);

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    auto pulled = PadRecords(*window);
    ASSERT_FALSE(pulled.empty());
    EXPECT_EQ(pulled.back().type, EventType::PadRemoved);
    EXPECT_EQ(pulled.back().padId, id);
    EXPECT_EQ(Gamepads::Connected(), 0);
    EXPECT_FALSE(Gamepads::Rumble(1.0f, 1.0f, 100));

    // Plugged in again: a new controller, read as before.
    RumbleLog again;
    const int second = AttachPad(again);
    ASSERT_GE(second, 0);
    auto replugged = PadRecords(*window);
    ASSERT_EQ(replugged.size(), 1u);
    EXPECT_EQ(replugged[0].type, EventType::PadAdded);
    EXPECT_EQ(Gamepads::Connected(), 1);
    SDL_JoystickDetachVirtual(second);
    PadRecords(*window);
}
