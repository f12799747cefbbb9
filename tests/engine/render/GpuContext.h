#pragma once
// One hidden window with its GL context and renderer for a whole test or benchmark program.

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace GpuContext {

struct Context {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
};

// Null renderer when there is no usable GL.
inline Context& Shared()
{
    static Context c = [] {
        Context ctx;
        Engine::WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.hidden = true;
        options.vsync = false;
        ctx.window = Engine::Window::Open(options);
        if (ctx.window) ctx.renderer = Engine::Renderer::Create(&Engine::Window::GetProcAddress);
        return ctx;
    }();
    return c;
}

}  // namespace GpuContext
