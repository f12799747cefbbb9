#pragma once
// The game's executable run as a player or a designer runs it, in a process of its own (each run
// gets its own save store), with its exit code and what it printed.

#include "engine/core/DurableFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

inline std::filesystem::path NewFolder(const char* name)
{
    std::string pattern = (std::filesystem::path(testing::TempDir()) / (std::string(name) + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

struct GameRun {
    int code = -1;
    std::string out, err;
};

// The executable with these arguments (and SD_ASSET_DIR when given), its exit code and output.
// A run that draws (a clip, a screenshot) needs drawn = true: Mesa's driver leaks a little at
// unload, which a sanitizer build must not count.
inline GameRun RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const std::filesystem::path& assets = {}, bool drawn = false)
{
    std::string command = assets.empty() ? "" : "SD_ASSET_DIR='" + assets.string() + "' ";
    if (drawn) command += "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
    command += "'" SD_GAME_EXECUTABLE "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " >'" + (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
    GameRun run;
    const int status = std::system(command.c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Engine::DurableFile::Read(folder / "out.txt").value_or("");
    run.err = Engine::DurableFile::Read(folder / "err.txt").value_or("");
    return run;
}
