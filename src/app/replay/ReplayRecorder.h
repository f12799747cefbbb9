#pragma once
// Keeps every run as a recording in the data folder's replays/: a session file, appended to as
// each round ends (no flush to disk: a replay is a convenience, and the bot must stay fast), and
// one small file per finished round naming its session. The newest kMaxRounds round files are
// kept, and sessions no kept round needs are removed.

#include "app/replay/Recording.h"

#include "engine/scene/Handle.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

class AppShell;
class Level;
class Main;

class ReplayRecorder {
public:
    static constexpr int kMaxRounds = 50;

    // Keeps what the shell's frames and the game's input see from now on, until destroyed.
    ReplayRecorder(std::filesystem::path folder, Recording start, AppShell& shell);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The run ends: a round that was judged is kept.
    void Finish();

    // The round files of a replays folder, oldest first.
    static std::vector<std::filesystem::path> RoundFiles(const std::filesystem::path& folder);

private:
    // The frame that just ran, dt long: notices rounds beginning and ending.
    void AfterFrame(float dt);
    int64_t FrameCount() const { return frameOffset_ + static_cast<int64_t>(recording_.frames.size()); }
    void EndRound(bool ended);
    void Write();
    void Prune();

    AppShell& shell_;
    std::filesystem::path folder_;
    std::string sessionName_;
    Recording recording_;  // its frames from frameOffset_ on: the ones not yet written
    int64_t frameOffset_ = 0;
    int roundsWritten_ = 0;
    std::FILE* session_ = nullptr;
    std::vector<Engine::InputEvent> pending_;
    Engine::Handle<Main> main_;
    Engine::Handle<Level> level_;  // the arena of the round running
    RecordedRound round_;
    // Content digests by arena: the files do not change while the game runs.
    std::map<std::string, std::map<std::string, std::string>> contentByArena_;
    std::string lastDigest_;  // of the round running, at the last frame
    bool judged_ = false;     // the round running showed its result
    bool writeFailed_ = false;
};
