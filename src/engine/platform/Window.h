#pragma once
// The game window and its OpenGL 3.3 core context. With no display the platform's offscreen
// driver gives the same window, context and event loop, so players and CI share one GL path.

#include "engine/platform/DisplayInfo.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/WindowOptions.h"

#include <memory>
#include <vector>

namespace Engine {

class Window {
public:
    // Logs and returns null when no window or context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (differs from the window size on high-DPI screens).
    int PixelWidth() const;
    int PixelHeight() const;
    DisplayInfo Display() const;

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    // GL entry points for the renderer's function table; the context is current on this thread.
    static void* GetProcAddress(const char* name);
    void Present();

    // Appends this frame's events; touch-synthesised mouse events are dropped so a touch counts once.
    void PollEvents(std::vector<InputEvent>& out);
    // Queues a synthetic event through the platform queue, so it takes the same road as a real one.
    void Inject(const InputEvent& event);
    // Puts the system's cursor at a drawable pixel (y up) while the window has focus: where a
    // pad steers the pointer.
    void MoveSystemCursor(Vector2 pixel);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

// Chooses the offscreen video driver when there is no display (no DISPLAY, no WAYLAND_DISPLAY)
// and none was asked for. Open calls it; exposed for tools that start SDL themselves.
void SelectHeadlessVideoDriverIfNeeded();

}  // namespace Engine
