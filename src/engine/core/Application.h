#pragma once
// Facts about the running application and the device it runs on. The platform layer fills in
// the display facts and reports focus and memory pressure; without a window the headless
// defaults stand (1280 x 720, 96 dpi, 60 Hz).

#include "engine/core/NetworkReachability.h"
#include "engine/core/Signal.h"
#include "engine/core/SystemLanguage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A display refresh rate as the platform reports it, e.g. 60000/1001 for 59.94 Hz.
struct RefreshRate {
    uint32_t numerator = 60;
    uint32_t denominator = 1;
    double value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
};

class Application {
public:
    // Frames per second the frame loop aims for; -1 (the default) means as fast as presenting allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static RefreshRate refreshRate();
    // The size the game renders at and lays its screens out in (pointer positions too).
    static int screenWidth();
    static int screenHeight();
    static float screenDpi();
    static bool fullScreen();
    // The pixels of the window the frame is shown in; the rendered size is scaled up to it.
    static int displayWidth();
    static int displayHeight();
    // Platform layer: the display the window is on, and its pixel size (also the rendered size).
    static void SetDisplay(int width, int height, float dpi, RefreshRate refresh);
    // The size to render at (the window shows it scaled to the display's pixels); resolutionChanged
    // tells the platform and renderer.
    static void SetResolution(int width, int height, bool fullScreen);
    static Signal<int, int, bool>& resolutionChanged();

    // The player's data folder and the content folder.
    static const std::filesystem::path& persistentDataPath();
    static const std::filesystem::path& streamingAssetsPath();

    // The game's version ("0.1.0") and the build number from the text asset "Morvek/buildVersion"
    // (0 when it is absent or not a number; read once).
    static std::string_view version();
    static int buildNumber();

    static std::string_view platformFamily() { return "Linux"; }
    static bool isMobilePlatform() { return false; }

    static bool isFocused();
    // Platform layer; focusChanged fires only when the flag really changes.
    static void SetFocused(bool focused);
    static Signal<bool>& focusChanged();

    // The platform emits this when the system is short of memory.
    static Signal<>& lowMemory();

    // From the locale at start-up.
    static SystemLanguage systemLanguage();

    // Looked up on each call; cheap enough for a check every few seconds.
    static NetworkReachability internetReachability();
    // A forced answer instead of the system's (offline trials, tests); none asks the system again.
    static void SetInternetReachability(std::optional<NetworkReachability> forced);
};

// The build number in text: a decimal integer with optional surrounding white space, else 0.
int ParseBuildNumber(std::string_view text);

} // namespace Engine
