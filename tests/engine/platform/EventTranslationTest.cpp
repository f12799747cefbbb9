/*
 * Checks the translation between SDL events and the engine's input records in both directions.
 * Mouse events arrive in window points and finger events as fractions of the window, both from the
 * top left, while engine positions are pixels from the bottom left. The tests share one 2x window
 * space, so a missing scale or flip changes the expected numbers.
 */
#include "engine/platform/SdlEventTranslation.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A 400x300 window on a 2x high-DPI screen.
const PixelSpace kSpace{400, 300, 800, 600};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which)
{
    SDL_Event ev;
    // SDL_Event is a union, so it is cleared first and the fields not set here read as zero.
    SDL_zero(ev);
    ev.type = type;
    ev.button.which = which;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    return ev;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = type;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    ev.tfinger.fingerId = id;
    return ev;
}

}  // namespace

// A mouse point maps to the middle of its 2x2 pixel block: point 0 gives (0 + 0.5) * 2 = 1 across
// and 600 - 1 = 599 up, and point 399 gives 799.
TEST(EventTranslation, MousePositionsArePixelsFromBottomLeft)
{
    auto top = TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, 0), kSpace);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, EventType::MouseDown);
    EXPECT_FLOAT_EQ(top->position.x, 1.0f);
    EXPECT_FLOAT_EQ(top->position.y, 599.0f);
    auto bottom = TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 399, 299, 0), kSpace);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->type, EventType::MouseUp);
    EXPECT_FLOAT_EQ(bottom->position.x, 799.0f);
    EXPECT_FLOAT_EQ(bottom->position.y, 1.0f);
}

// SDL can synthesize mouse events from touches, which would report one finger twice.
TEST(EventTranslation, MouseEventsMadeFromTouchAreDropped)
{
    EXPECT_FALSE(TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), kSpace));
    SDL_Event motion;
    SDL_zero(motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateSdlEvent(motion, kSpace));
    // The same event from a real mouse passes, so it was the device id that got it dropped.
    motion.motion.which = 0;
    motion.motion.yrel = 5;  // down the screen in SDL's terms
    auto e = TranslateSdlEvent(motion, kSpace);
    ASSERT_TRUE(e);
    // 5 points down are 10 pixels, negative because y grows upwards.
    EXPECT_FLOAT_EQ(e->delta.y, -10.0f);
}

TEST(EventTranslation, TouchFingersKeepIdsAndBecomePixels)
{
    struct Case {
        Uint32 sdlType;
        EventType type;
    } cases[] = {{SDL_FINGERDOWN, EventType::TouchDown}, {SDL_FINGERMOTION, EventType::TouchMove},
                 {SDL_FINGERUP, EventType::TouchUp}};
    for (const Case& c : cases) {
        auto e = TranslateSdlEvent(Finger(c.sdlType, 0.25f, 0.25f, 7), kSpace);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(e->fingerId, 7);
        // 0.25 * 800 = 200 across, and (1 - 0.25) * 600 = 450 up. Fingers get no half-point
        // offset.
        EXPECT_FLOAT_EQ(e->position.x, 200.0f);
        EXPECT_FLOAT_EQ(e->position.y, 450.0f);
    }
}

TEST(EventTranslation, EveryInjectableRecordSurvivesTheRoundTrip)
{
    InputEvent touch;
    touch.type = EventType::TouchMove;
    touch.position = {100.0f, 50.0f};
    touch.fingerId = 3;
    InputEvent mouse;
    mouse.type = EventType::MouseDown;
    // SDL mouse positions are whole points, so these pixels are chosen to land on one: 301 / 2 -
    // 0.5 = 150 and (600 - 199) / 2 - 0.5 = 200. Even pixels would be rounded and come back
    // changed.
    mouse.position = {301.0f, 199.0f};
    mouse.button = 1;
    InputEvent key;
    key.type = EventType::KeyDown;
    key.key = Key::F11;
    InputEvent letter;
    letter.type = EventType::KeyUp;
    letter.key = static_cast<Key>('w');
    InputEvent focus;
    focus.type = EventType::FocusLost;
    // Each field is compared for each record, so fields an event does not use must come back at
    // their defaults.
    for (const InputEvent& in : {touch, mouse, key, letter, focus}) {
        auto sdl = ToSdlEvent(in, kSpace, 1);
        ASSERT_TRUE(sdl);
        auto out = TranslateSdlEvent(*sdl, kSpace);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->type, in.type);
        EXPECT_NEAR(out->position.x, in.position.x, 1e-3f);
        EXPECT_NEAR(out->position.y, in.position.y, 1e-3f);
        EXPECT_EQ(out->fingerId, in.fingerId);
        EXPECT_EQ(out->button, in.button);
        EXPECT_EQ(out->key, in.key);
    }
}

TEST(EventTranslation, KeysOutsideOurSetAreIgnored)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_F12;
    // A known key passes first, so the refusal below is down to the key alone.
    EXPECT_EQ(TranslateSdlEvent(ev, kSpace)->key, Key::F12);
    ev.key.keysym.sym = SDLK_VOLUMEUP;
    EXPECT_FALSE(TranslateSdlEvent(ev, kSpace));
}
