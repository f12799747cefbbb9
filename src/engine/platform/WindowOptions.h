#pragma once
// How the window opens. The app fills this from --windowed, --fullscreen and --resolution WxH.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct WindowOptions {
    std::string title = "Stroke Duel";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // tests and benchmarks: a GL context without a visible window
    bool vsync = true;
};

struct Resolution {
    int width = 0;
    int height = 0;
};

// Window sides the game accepts, in pixels.
constexpr int MinWindowSide = 16;
constexpr int MaxWindowSide = 16384;

// "1280x720" -> {1280, 720}. Nothing for anything else (no side outside MinWindowSide..MaxWindowSide).
std::optional<Resolution> ParseResolution(std::string_view text);

}  // namespace Engine
