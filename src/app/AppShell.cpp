/*
 * Owns the window, renderer, sound output and clip capture for one run, and links them to the
 * game's frames. Open builds the parts the options call for, and a run without a window keeps null
 * pointers that the other methods test for. Each frame PumpEvents fills events_, FeedInput passes
 * that same list to the game, and AfterFrame then advances sound, clip and screenshots. Close
 * takes the parts down in reverse order of dependence and reports whether the clip was written.
 */
#include "app/AppShell.h"

#include "camera/blur/BluredScreenRenderer.h"
#include "camera/blur/ScreenPasses.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/events/BaseInput.h"

#include <fmt/format.h>

#include <cmath>

#include <algorithm>

bool AppShell::Open(const AppShellOptions& options, Engine::Runtime& runtime)
{
    options_ = options;
    // A headless run that must draw still needs a window for the renderer, so it gets a hidden
    // one; a headless run that draws nothing skips the whole block.
    if (!options.headless || options.render) {
        Engine::WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.fullscreen = options.fullscreen && !options.headless;
        wo.hidden = options.headless;
        wo.vsync = !options.headless;
        window_ = Engine::Window::Open(wo);
        if (!window_) return false;
        renderer_ = Engine::Renderer::Create(&Engine::Window::GetProcAddress);
        if (!renderer_) {
            Engine::Log::Error("AppShell : the renderer could not start.");
            return false;
        }
        Engine::DisplayInfo d = window_->Display();
        // width() and height() already answer in the new window's pixels here, which may differ
        // from the size asked for.
        Engine::Application::SetDisplay(width(), height(), d.dpi, {static_cast<uint32_t>(d.refreshRate), 1u});
        renderSystem_ = options.headless ? std::make_unique<Engine::RenderSystem>(*renderer_)
                                         : std::make_unique<Engine::RenderSystem>(*renderer_, runtime, window_.get());
        uiPass_ = std::make_unique<Engine::UI::UiPass>(*renderer_);
        Morvek::AddScreenPasses(*renderSystem_, *uiPass_);
        // A headless run draws only the frames asked for, and the frames that take a capture.
        if (options.headless) {
            // Set only when the hook is added, so Close can tell by it whether there is a hook to
            // remove.
            runtime_ = &runtime;
            captureHook_ = runtime.AddHook(Engine::RuntimePhase::Render, [this] {
                if (Morvek::BluredScreenRenderer::AnyCapturing()) renderSystem_->RenderFrame();
            });
        }
    } else {
        Engine::Application::SetDisplay(options.width, options.height, 96.0f, {60u, 1u});
    }
    // Speakers for players; the loopback output (recordable, driven by the game clock) for a
    // recording; headless otherwise the silent one, which skips the mixing nobody hears.
    if (options.recordAudio) Engine::AudioDevice::Open(false);
    else if (!options.headless) Engine::AudioDevice::Open(true);
    else Engine::AudioDevice::OpenSilent();
    if (options.recordAudio) Engine::AudioDevice::StartRecording(*options.recordAudio);
    if (options.exportGif) {
        // A clip needs rendered frames, so asking for one without a render system counts as a
        // failure, which Close reports at the end; the run itself goes on.
        clip_ = renderSystem_ ? GifClip::Create(*options.exportGif, kClipFrameCentiseconds) : nullptr;
        clipFailed_ = !clip_;
    }
    return true;
}

bool AppShell::Close()
{
    if (clip_ && !clip_->Finish()) clipFailed_ = true;
    clip_.reset();
    if (Engine::AudioDevice::Recording()) Engine::AudioDevice::StopRecording();
    Engine::AudioDevice::Close();
    // The hook's lambda uses renderSystem_, so it must be gone before that is reset. The passes
    // and the render system were built on the renderer, and the renderer on the window, hence the
    // order below.
    if (runtime_) runtime_->RemoveHook(captureHook_);
    runtime_ = nullptr;
    uiPass_.reset();
    renderSystem_.reset();
    renderer_.reset();
    window_.reset();
    return !clipFailed_;
}

int AppShell::width() const { return window_ ? window_->PixelWidth() : options_.width; }
int AppShell::height() const { return window_ ? window_->PixelHeight() : options_.height; }

void AppShell::PumpEvents()
{
    events_.clear();
    if (!window_) return;
    window_->PollEvents(events_);
    // The game sees pointers in the size it renders at, which may be below the window's.
    const float sx = static_cast<float>(Engine::Application::screenWidth()) / static_cast<float>(std::max(1, width()));
    // The floor of 1 avoids dividing by zero. With a window 1920 wide and a game 1280 wide, a
    // pointer at x 960 becomes 960 * 1280 / 1920 = 640.
    const float sy = static_cast<float>(Engine::Application::screenHeight()) / static_cast<float>(std::max(1, height()));
    for (Engine::InputEvent& e : events_) {
        e.position = {e.position.x * sx, e.position.y * sy};
        if (e.type != Engine::EventType::MouseWheel) e.delta = {e.delta.x * sx, e.delta.y * sy};
    }
    // Runs after all scaling, so a resize in this batch doesn't change the factors for events that
    // came with it.
    for (const Engine::InputEvent& e : events_) {
        switch (e.type) {
        case Engine::EventType::Quit: quitRequested_ = true; break;
        case Engine::EventType::FocusGained: Engine::Application::SetFocused(true); break;
        case Engine::EventType::FocusLost: Engine::Application::SetFocused(false); break;
        case Engine::EventType::Resized:
            Engine::Application::SetDisplay(e.width, e.height, Engine::Application::screenDpi(),
                                            Engine::Application::refreshRate());
            Engine::Application::SetResolution(e.width, e.height, window_->IsFullscreen());
            break;
        case Engine::EventType::KeyDown:
            // Holding F11 would otherwise flip fullscreen with every key repeat.
            if (e.repeat) break;
            if (e.key == Engine::Key::F11) window_->ToggleFullscreen();
            if (e.key == Engine::Key::F12) screenshotRequested_ = true;
            break;
        default: break;
        }
    }
}

void AppShell::FeedInput(Engine::UI::BaseInput& input, float dt)
{
    input.BeginFrame();
    for (const Engine::InputEvent& e : events_) {
        input.Feed(e);
        gamepad_.Feed(e);
    }
    // Advance stands first in the condition so that the gamepad moves on even without a window;
    // only the system cursor needs one.
    if (gamepad_.Advance(dt, width(), height(), input) && window_) window_->MoveSystemCursor(gamepad_.cursor());
}

void AppShell::AfterFrame(double seconds)
{
    if (frameObserver) frameObserver(static_cast<float>(seconds));
    Engine::AudioDevice::Advance(seconds);
    if (!runningAhead_) AddClipFrames(seconds);
    if (!screenshotRequested_) return;
    screenshotRequested_ = false;
    auto path = options_.screenshotDir / fmt::format("screenshot-{:03}.png", ++screenshotCount_);
    Screenshot(path);  // the renderer logs where it went
}

void AppShell::AddClipFrames(double seconds)
{
    if (!clip_) return;
    const double frame = kClipFrameCentiseconds / 100.0;
    // Clip frames fall on multiples of the frame length, and each tick covers its start but not
    // its end. With a length of 0.04, a tick from 0 to 0.1 adds frames at 0, 0.04 and 0.08; one
    // from 0.0167 to 0.0333 adds none. The 1e-9 keeps a start that rounding put just past a
    // multiple from skipping it.
    const double start = clipTime_;
    clipTime_ += seconds;
    // The frame on screen stands for every clip frame whose time fell within it.
    for (double t = std::ceil(start / frame - 1e-9) * frame; t < clipTime_ && t < kClipSeconds; t += frame) {
        if (options_.headless) RenderNow();
        if (!clip_->Add(renderSystem_->ReadFrame())) {
            // Dropping the clip makes later calls return at once, while the flag keeps the failure
            // for Close.
            clipFailed_ = true;
            clip_.reset();
            return;
        }
    }
}

void AppShell::RunAhead(bool ahead)
{
    // Also holds clipTime_ still, so the clip starts with the first frame shown after the run
    // ahead.
    runningAhead_ = ahead;
    if (renderSystem_) renderSystem_->SkipFrames(ahead);
    Engine::AudioDevice::SetMuted(ahead);
}

void AppShell::RenderNow()
{
    if (renderSystem_) renderSystem_->RenderFrame();
}

bool AppShell::Screenshot(const std::filesystem::path& path)
{
    if (!renderSystem_) {
        Engine::Log::Error("AppShell : no renderer, no screenshot " + path.string());
        return false;
    }
    return renderSystem_->Screenshot(path);
}
