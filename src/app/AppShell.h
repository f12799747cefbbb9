#pragma once
// What the game runs inside: the window (hidden and offscreen when headless), the renderer,
// the sound output and the platform events of the frame. One GL path for players and CI.

#include "app/GifClip.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/events/GamepadPointer.h"
#include "engine/ui/render/UiPass.h"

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
    // Headless runs open a GL context only when something will be drawn (a screenshot), and
    // draw only the frame that is asked for, not every frame.
    bool render = true;
    std::optional<std::filesystem::path> recordAudio;
    std::optional<std::filesystem::path> exportGif;  // a clip of the run, drawn frames every 1/20 s
    std::filesystem::path screenshotDir;  // where F12 writes
};

class AppShell {
public:
    // Windowed, the scene is drawn from the runtime's render phase every frame; headless, only
    // when asked (RenderNow).
    bool Open(const AppShellOptions& options, Engine::Runtime& runtime);
    // Also finishes the clip; false when it was asked for and could not be written whole.
    bool Close();

    // Reads the platform's events: quit, F11 (full screen) and F12 (screenshot) are handled
    // here; everything is kept in events() for the event system of this frame.
    void PumpEvents();
    const std::vector<Engine::InputEvent>& events() const { return events_; }
    bool quitRequested() const { return quitRequested_; }
    // Starts the frame's pointer input and feeds it this frame's records, a game controller
    // steering the pointer as a mouse (the system cursor follows it).
    void FeedInput(Engine::UI::BaseInput& input, float dt);

    // After each frame: mixes its sound on the loopback output, writes a requested screenshot,
    // adds the clip's frames.
    void AfterFrame(double seconds);
    // Called first thing after each frame with its length (a replay being recorded).
    std::function<void(float)> frameObserver;
    // A replay running ahead to its round neither draws nor adds to the clip.
    void RunAhead(bool ahead);
    // Draws the scene now (headless runs, before a screenshot).
    void RenderNow();

    bool Screenshot(const std::filesystem::path& path);
    Engine::RenderSystem* renderSystem() { return renderSystem_.get(); }
    Engine::Window* window() { return window_.get(); }
    int width() const;
    int height() const;

private:
    AppShellOptions options_;
    std::unique_ptr<Engine::Window> window_;
    std::unique_ptr<Engine::Renderer> renderer_;
    std::unique_ptr<Engine::RenderSystem> renderSystem_;
    std::unique_ptr<Engine::UI::UiPass> uiPass_;
    static constexpr int kClipFrameCentiseconds = 5;
    static constexpr double kClipSeconds = 30.0;
    void AddClipFrames(double seconds);

    std::vector<Engine::InputEvent> events_;
    Engine::Runtime* runtime_ = nullptr;
    int captureHook_ = 0;  // headless: draws the frames that take a capture
    Engine::UI::GamepadPointer gamepad_;
    bool quitRequested_ = false;
    std::unique_ptr<GifClip> clip_;
    double clipTime_ = 0.0;  // game seconds the clip has covered
    bool clipFailed_ = false;
    bool runningAhead_ = false;
    bool screenshotRequested_ = false;
    int screenshotCount_ = 0;
};
