#pragma once
// One run of the game: opens the shell, loads the main scene, runs the frame loop, writes what
// was asked for (screenshot, audio), and prints the run summary.

#include "app/CommandLine.h"

class App {
public:
    explicit App(const CommandLine& commandLine) : cl_(commandLine) {}
    // The process exit code.
    int Run();

private:
    const CommandLine& cl_;
};
