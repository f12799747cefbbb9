// The pad as a mouse: dead zone, speed, screen edges, press and release with hysteresis, and a
// pad pulled out while pressed.

#include "engine/ui/events/BaseInput.h"
#include "engine/ui/events/GamepadPointer.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::UI::BaseInput;
using Engine::UI::GamepadPointer;

namespace {

// Pad 1 is the default in both helpers, so stick, button and removal records in a test come from
// the same pad unless a test says otherwise.
InputEvent Axis(PadAxis axis, float value, int64_t pad = 1)
{
    InputEvent e;
    e.type = EventType::PadAxis;
    e.padId = pad;
    e.padAxis = axis;
    e.value = value;
    return e;
}

InputEvent Pad(EventType type, int64_t pad = 1, PadButton button = PadButton::A)
{
    InputEvent e;
    e.type = type;
    e.padId = pad;
    e.padButton = button;
    return e;
}

// The pointer and the input live as long as the Frame, so a press or a cursor position carries
// over from one Tick to the next.
struct Frame {
    GamepadPointer pointer;
    BaseInput input;
    void Tick(std::initializer_list<InputEvent> records, float dt = 0.1f)
    {
        // BeginFrame opens the frame before any record is fed. The tests rely on one Tick being
        // one frame: a press shows as Down in the Tick that makes it and only as held in the next.
        input.BeginFrame();
        for (const InputEvent& e : records) {
            input.Feed(e);
            pointer.Feed(e);
        }
        // Movement comes after all the records, so it uses the newest stick values. The surface is
        // 1000 x 500, which puts mid-screen at (500, 250).
        pointer.Advance(dt, 1000, 500, input);
    }
};

}  // namespace

TEST(GamepadPointer, StickMovesTheCursorPastItsDeadZoneAndStopsAtTheEdges)
{
    // Full speed is 0.9 x 500 = 450 pixels a second, or 45 in 0.1 s. A stick at 0.6 gives 0.5
    // squared, a quarter of that: 11.25 pixels. Ten seconds upwards would reach 4750 and stops at
    // 499, the last row.
    struct Case {
        float x, y, dt;
        Vector2 expected;  // from mid-screen (500, 250)
    } cases[] = {
        {0.15f, 0.0f, 0.1f, {500.0f, 250.0f}},                   // inside the dead zone
        {1.0f, 0.0f, 0.1f, {500.0f + 0.9f * 500.0f * 0.1f, 250.0f}},  // full right: 0.9 heights a second
        {0.0f, 1.0f, 0.1f, {500.0f, 250.0f + 45.0f}},            // up is up
        {0.6f, 0.0f, 0.1f, {500.0f + 0.25f * 45.0f, 250.0f}},    // half way past the dead zone: a quarter speed
        {-1.0f, 0.0f, 10.0f, {0.0f, 250.0f}},                    // held long: stops at the edge
        {0.0f, 1.0f, 10.0f, {500.0f, 499.0f}},
    };
    for (const Case& c : cases) {
        // A new Frame for each case starts the cursor at mid-screen again.
        Frame f;
        f.Tick({Axis(PadAxis::LeftX, c.x), Axis(PadAxis::LeftY, c.y)}, c.dt);
        EXPECT_NEAR(f.pointer.cursor().x, c.expected.x, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(f.pointer.cursor().y, c.expected.y, 0.01f) << c.x << "," << c.y;
        // With the stick at rest the mouse keeps its initial 0, so an idle pad does not take the
        // position away from a real mouse.
        const bool moved = c.expected.x != 500.0f || c.expected.y != 250.0f;
        EXPECT_NEAR(f.input.mousePosition().x, moved ? c.expected.x : 0.0f, 0.01f) << "the mouse follows a move only";
    }
}

TEST(GamepadPointer, TheMousePlacesTheCursorThePadMovesOnFrom)
{
    Frame f;
    InputEvent move;
    move.type = EventType::MouseMove;
    move.position = {100.0f, 80.0f};
    // Both records fall in one frame: the mouse puts the cursor at x = 100, then the stick adds
    // 45.
    f.Tick({move, Axis(PadAxis::LeftX, 1.0f)});
    EXPECT_NEAR(f.pointer.cursor().x, 145.0f, 0.01f);
    EXPECT_NEAR(f.pointer.cursor().y, 80.0f, 0.01f);
}

TEST(GamepadPointer, TriggerOrAPressesWithoutChatterAndAPulledPadLetsGo)
{
    Frame f;
    // The levels fed here bracket the two thresholds: the press lies between 0.45 and 0.55, the
    // release between 0.4 and 0.2.
    f.Tick({Axis(PadAxis::RightTrigger, 0.45f)});
    EXPECT_FALSE(f.input.GetMouseButton(0));
    f.Tick({Axis(PadAxis::RightTrigger, 0.55f)});
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    f.Tick({Axis(PadAxis::RightTrigger, 0.4f)});  // eased off a little: still held
    EXPECT_TRUE(f.input.GetMouseButton(0));
    EXPECT_FALSE(f.input.GetMouseButtonDown(0));
    f.Tick({Axis(PadAxis::RightTrigger, 0.2f)});
    EXPECT_TRUE(f.input.GetMouseButtonUp(0));

    f.Tick({Pad(EventType::PadButtonDown)});
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    f.Tick({Pad(EventType::PadButtonDown, 1, PadButton::B), Pad(EventType::PadButtonUp, 1, PadButton::B)});
    EXPECT_TRUE(f.input.GetMouseButton(0)) << "other buttons leave the press alone";
    // No button-up record comes for A, so the removal alone has to end the press.
    f.Tick({Pad(EventType::PadRemoved)});
    EXPECT_TRUE(f.input.GetMouseButtonUp(0)) << "a pad pulled out mid-stroke ends the stroke";
    EXPECT_FALSE(f.pointer.pressed());
}
