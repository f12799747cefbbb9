/*
 * Holds one process-wide record of display, focus and frame rate facts, which the static getters
 * read and the setters change. SetDisplay sets the window size and the rendered size together
 * without a signal, while SetResolution changes only the rendered size and announces it. The build
 * number and the language are worked out on first request and kept for the run; reachability is
 * asked anew on each call unless an answer is forced.
 */
#include "engine/core/Application.h"

#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <charconv>
#include <optional>

namespace Engine {

namespace {

struct AppState {
    int targetFrameRate = -1;
    RefreshRate refresh;
    int width = 1280;
    int height = 720;
    int displayWidth = 1280;
    int displayHeight = 720;
    float dpi = 96.0f;
    bool fullScreen = false;
    bool focused = true;
    Signal<int, int, bool> resolutionChanged;
    Signal<bool> focusChanged;
    Signal<> lowMemory;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
AppState& State()
{
    static AppState state;
    return state;
}

// A name that cannot be resolved or read passes on to the next one. The first text that can be
// read decides, even if it parses to 0.
int ReadBuildNumber()
{
    // Text assets are stored under their resource path, with or without ".txt".
    for (const char* name : {"Morvek/buildVersion", "Morvek/buildVersion.txt"}) {
        const std::optional<std::filesystem::path> path = Paths::ResolveAsset(name);
        if (!path) continue;
        if (const std::optional<std::string> text = DurableFile::Read(*path)) return ParseBuildNumber(*text);
    }
    return 0;
}

} // namespace

// " 1042\n" gives 1042, while "1042b", "+7" and a number too large for int give 0 with a warning.
// Blank text gives 0 silently.
int ParseBuildNumber(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return 0;
    // The last non-blank character exists because the first was found: for " 42\n" they are at 1
    // and 2, so the length is 2.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared too, to
    // reject trailing text.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Log::Warning(fmt::format("Build number \"{}\" is not a number; using 0", text));
        return 0;
    }
    return value;
}

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

RefreshRate Application::refreshRate() { return State().refresh; }
int Application::screenWidth() { return State().width; }
int Application::screenHeight() { return State().height; }
float Application::screenDpi() { return State().dpi; }
bool Application::fullScreen() { return State().fullScreen; }
int Application::displayWidth() { return State().displayWidth; }
int Application::displayHeight() { return State().displayHeight; }

void Application::SetDisplay(int width, int height, float dpi, RefreshRate refresh)
{
    AppState& s = State();
    s.width = width;
    s.height = height;
    // Kept apart from the rendered size: after SetResolution(1280, 720) on a 2560 x 1440 display
    // these still say 2560 x 1440.
    s.displayWidth = width;
    s.displayHeight = height;
    s.dpi = dpi;
    s.refresh = refresh;
}

void Application::SetResolution(int width, int height, bool fullScreen)
{
    AppState& s = State();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
    // Emitted last, so handlers that call the getters see the new values.
    s.resolutionChanged.Emit(width, height, fullScreen);
}

Signal<int, int, bool>& Application::resolutionChanged() { return State().resolutionChanged; }

const std::filesystem::path& Application::persistentDataPath() { return Paths::DataDir(); }
const std::filesystem::path& Application::streamingAssetsPath() { return Paths::AssetRoot(); }

std::string_view Application::version() { return SD_VERSION; }

int Application::buildNumber()
{
    // A first call made before the asset can be resolved would fix 0 for the whole run.
    static const int number = ReadBuildNumber();
    return number;
}

bool Application::isFocused() { return State().focused; }

void Application::SetFocused(bool focused)
{
    AppState& s = State();
    if (s.focused == focused) return;
    s.focused = focused;
    s.focusChanged.Emit(focused);
}

Signal<bool>& Application::focusChanged() { return State().focusChanged; }
Signal<>& Application::lowMemory() { return State().lowMemory; }

SystemLanguage Application::systemLanguage()
{
    static const SystemLanguage language = LanguageFromEnvironment();
    return language;
}

namespace {
// Empty means the system is asked.
std::optional<NetworkReachability> forcedReachability;
}

NetworkReachability Application::internetReachability()
{
    return forcedReachability ? *forcedReachability : CurrentNetworkReachability();
}

void Application::SetInternetReachability(std::optional<NetworkReachability> forced) { forcedReachability = forced; }

} // namespace Engine
