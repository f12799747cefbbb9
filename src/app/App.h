#pragma once
// One run of the game: opens the shell, loads the main scene, runs the frame loop, writes what
// was asked for (screenshot, audio), and prints the run summary.

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "engine/platform/InputEvent.h"

#include <chrono>
#include <filesystem>
#include <vector>

class AppShell;
struct ReplayRound;

class App {
public:
    explicit App(const CommandLine& commandLine) : cl_(commandLine), start_(std::chrono::steady_clock::now()) {}
    // The process exit code.
    int Run();

private:
    // The five ways to run; each returns the exit code.
    int RunGame(GameLoop& loop) const;
    int RunAutoplay(Engine::Runtime& runtime, GameLoop& loop, AppShell& shell) const;
    int RunBalance(Engine::Runtime& runtime, GameLoop& loop, AppShell& shell) const;
    int RunAuthoring(GameLoop& loop, AppShell& shell, const std::filesystem::path& file) const;
    int RunReplay(Engine::Runtime& runtime, GameLoop& loop, AppShell& shell, const ReplayRound& replay) const;
    // The frame loop to the command line's limits, with its summary line.
    LoopSummary RunLoop(GameLoop& loop) const;

    const CommandLine& cl_;
    // While a replay plays, the input fed each frame instead of the platform's.
    mutable const std::vector<Engine::InputEvent>* replayInput_ = nullptr;
    std::chrono::steady_clock::time_point start_;  // start-up is timed from here
};
