/*
 * Opens a real but hidden window, checks its size, GL lookup and display data, then injects input
 * records and expects them back, in order, from the next poll.
 */
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

using namespace Engine;

// Mesa keeps a small allocation until unload; it is not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

std::vector<InputEvent> Drain(Window& w)
{
    std::vector<InputEvent> events;
    w.PollEvents(events);
    return events;
}

}  // namespace

TEST(Window, OpensOffscreenAndRoutesInjectedEvents)
{
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.hidden = true;
    auto window = Window::Open(options);
    ASSERT_TRUE(window);
    // Pixels equal the requested size here, so this expects a display scale of 1.
    EXPECT_EQ(window->PixelWidth(), 320);
    EXPECT_EQ(window->PixelHeight(), 200);
    EXPECT_NE(Window::GetProcAddress("glClear"), nullptr);
    DisplayInfo display = window->Display();
    EXPECT_GT(display.refreshRate, 0);
    EXPECT_GT(display.dpi, 0.0f);
    // Throws away what opening the window queued, so the count of two below covers the injected
    // records alone.
    Drain(*window);

    InputEvent down;
    down.type = EventType::TouchDown;
    down.position = {32.0f, 20.0f};
    down.fingerId = 11;
    window->Inject(down);
    InputEvent quit;
    quit.type = EventType::Quit;
    window->Inject(quit);
    auto events = Drain(*window);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::TouchDown);
    EXPECT_EQ(events[0].fingerId, 11);
    // The tolerance allows for rounding when the position is converted on its way through the
    // queue.
    EXPECT_NEAR(events[0].position.x, 32.0f, 1e-3f);
    EXPECT_NEAR(events[0].position.y, 20.0f, 1e-3f);
    EXPECT_EQ(events[1].type, EventType::Quit);

    window->Present();
}
