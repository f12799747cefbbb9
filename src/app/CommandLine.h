#pragma once
// The game's command line. Unknown options and bad values are reported, never guessed.

#include "engine/core/Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<uint32_t> seed;
    // What the terminal shows; the log file in the data folder always has everything.
    Engine::LogType logLevel = Engine::LogType::Warning;
    bool windowed = false;
    bool fullscreen = false;
    std::optional<int> width, height;
    std::optional<std::string> screenshot;
    std::optional<std::string> recordAudio;
    std::optional<std::string> exportGif;
    std::optional<std::string> replay;  // a round file, or "last"
    // The built-in bot plays rounds and reports them.
    bool autoplay = false;
    int rounds = 1;
    std::optional<std::string> report;
    std::string bot = "aim";
    // The balance report: every arena of the level table played this many times by the bot, and
    // the page it is written to.
    std::optional<int64_t> balance;
    std::optional<std::string> reportHtml;
    // The bot watches the advertisement for every reward offered (otherwise it declines them).
    bool takeRewards = false;
    // Draw one stroke on this arena ("Levels/NAME") and store it as the arena's enemy path.
    std::optional<std::string> authorPath;
    bool help = false;
    bool version = false;
    // Empty when the arguments were understood.
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
