/*
 * Opens an SDL window with an OpenGL context, turns SDL's queued events into input records and
 * pushes synthetic ones back into that queue. Open builds an Impl step by step and wraps it in a
 * Window only once all the required steps have worked; on an early return the Impl's destructor
 * undoes what was already done. Sizes are asked from SDL at the time of use through Impl::Space,
 * so a resize leaves no cached value to refresh.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/GamepadDevices.h"
#include "engine/platform/SdlEventTranslation.h"

#include <SDL.h>

#include <cstdlib>

namespace Engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // Keeps all four sides at 1 or more, so callers can divide by them. A window reported as 0 by
    // 0 becomes 1 by 1, and a missing drawable size copies the window size, which gives a scale of
    // 1.
    PixelSpace Space() const
    {
        PixelSpace s;
        SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
        SDL_GL_GetDrawableSize(window, &s.pixelWidth, &s.pixelHeight);
        if (s.windowWidth <= 0 || s.windowHeight <= 0) s.windowWidth = s.windowHeight = 1;
        if (s.pixelWidth <= 0 || s.pixelHeight <= 0) s.pixelWidth = s.windowWidth, s.pixelHeight = s.windowHeight;
        return s;
    }

    // The context goes before its window, and the video subsystem last, since both belong to it.
    // The null checks let this run on an Impl that Open abandoned halfway.
    ~Impl()
    {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        GamepadDevices::Stop();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void SelectHeadlessVideoDriverIfNeeded()
{
    // A variable that is set but empty counts as not set, so an empty DISPLAY means no display.
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options)
{
    // Has to come before video starts, because SDL reads the driver variable during that call.
    SelectHeadlessVideoDriverIfNeeded();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("Window: cannot start video: {}", SDL_GetError()));
        return nullptr;
    }
    // Created only after video has started, because its destructor shuts video down again. From
    // here on a plain return is enough to clean up.
    auto impl = std::make_unique<Impl>();
    GamepadDevices::Start();
    // SDL applies these attributes when it creates the window and context, so setting them later
    // would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffers; the window only receives the final blit.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        Log::Error(fmt::format("Window: cannot create a window: {}", SDL_GetError()));
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        Log::Error(fmt::format("Window: cannot create an OpenGL 3.3 core context: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Virtual displays refuse a swap interval; the game runs on regardless.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0)
        Log::Info(fmt::format("Window: swap interval not set ({})", SDL_GetError()));
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Window::~Window() = default;

int Window::PixelWidth() const { return impl->Space().pixelWidth; }
int Window::PixelHeight() const { return impl->Space().pixelHeight; }

DisplayInfo Window::Display() const
{
    // Fields that SDL cannot answer keep their DisplayInfo defaults. A refresh rate of 0 is SDL's
    // way of saying unknown, so it is not copied.
    DisplayInfo info;
    int index = SDL_GetWindowDisplayIndex(impl->window);
    if (index < 0) index = 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(index, &mode) == 0) {
        if (mode.refresh_rate > 0) info.refreshRate = mode.refresh_rate;
        info.width = mode.w;
        info.height = mode.h;
    }
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) info.dpi = ddpi;
    return info;
}

// The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test holds for the
// mode that SetFullscreen picks.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool fullscreen)
{
    if (SDL_SetWindowFullscreen(impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(fmt::format("Window: cannot switch fullscreen: {}", SDL_GetError()));
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void Window::Present() { SDL_GL_SwapWindow(impl->window); }

void Window::PollEvents(std::vector<InputEvent>& out)
{
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Gamepad handling gets the first look, and an event it turns into a record is not
        // translated a second time. Events that neither side converts are dropped. The size is
        // read anew for each translated event, so a resize within the batch is taken into account.
        if (auto pad = GamepadDevices::HandleDeviceEvent(ev)) out.push_back(*pad);
        else if (auto e = TranslateSdlEvent(ev, impl->Space())) out.push_back(*e);
    }
}

void Window::Inject(const InputEvent& event)
{
    auto ev = ToSdlEvent(event, impl->Space(), SDL_GetWindowID(impl->window));
    if (!ev) {
        Log::Warning("Window: this event kind cannot be injected");
        return;
    }
    // SDL returns 0 when an event filter drops the event and a negative value on error, so only
    // errors are logged.
    if (SDL_PushEvent(&*ev) < 0) Log::Warning(fmt::format("Window: event not queued: {}", SDL_GetError()));
}

void Window::MoveSystemCursor(Vector2 pixel)
{
    if (SDL_GetKeyboardFocus() != impl->window) return;
    const PixelSpace sp = impl->Space();
    // Scales from drawable pixels to window units and flips y, since SDL counts rows from the top.
    // With a 1280x720 window and a 2560x1440 drawable, pixel (200, 100) becomes x = 100 and y =
    // 720 - 1 - 50 = 669.
    const float sx = static_cast<float>(sp.windowWidth) / static_cast<float>(sp.pixelWidth);
    const float sy = static_cast<float>(sp.windowHeight) / static_cast<float>(sp.pixelHeight);
    SDL_WarpMouseInWindow(impl->window, static_cast<int>(pixel.x * sx),
                          sp.windowHeight - 1 - static_cast<int>(pixel.y * sy));
}

}  // namespace Engine
