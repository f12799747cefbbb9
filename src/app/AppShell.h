#pragma once
// What the game runs inside: the window (hidden and offscreen when headless), the renderer,
// the sound output and the platform events of the frame. One GL path for players and CI.

#include "engine/platform/InputEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AppShellOptions {
    bool headless = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    // Headless runs open a GL context only when something will be drawn (a screenshot).
    bool render = true;
    std::optional<std::filesystem::path> recordAudio;
    std::filesystem::path screenshotDir;  // where F12 writes
};

class AppShell {
public:
    bool Open(const AppShellOptions& options);
    void Close();

    // Reads the platform's events: quit, F11 (full screen) and F12 (screenshot) are handled
    // here; everything is kept in events() for the event system of this frame.
    void PumpEvents();
    const std::vector<Engine::InputEvent>& events() const { return events_; }
    bool quitRequested() const { return quitRequested_; }

    // Draws the frame: drawScene renders the cameras into the renderer's frame, then the frame
    // is presented. Without a renderer (headless, nothing to draw) it does nothing.
    void RenderFrame(const std::function<void(Engine::Renderer&)>& drawScene);
    // Mixes the sound of the frame on the loopback output (no-op on real speakers).
    void AdvanceAudio(double seconds);

    bool Screenshot(const std::filesystem::path& path);
    Engine::Renderer* renderer() { return renderer_.get(); }
    Engine::Window* window() { return window_.get(); }
    int width() const;
    int height() const;

private:
    AppShellOptions options_;
    std::unique_ptr<Engine::Window> window_;
    std::unique_ptr<Engine::Renderer> renderer_;
    std::vector<Engine::InputEvent> events_;
    bool quitRequested_ = false;
    bool screenshotRequested_ = false;
    int screenshotCount_ = 0;
};
