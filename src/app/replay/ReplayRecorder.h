#pragma once
// Keeps every run as a recording in the data folder's replays/: a session file, appended to as
// each round ends (no flush to disk: a replay is a convenience, and the bot must stay fast), and
// one small file per finished round naming its session. The newest kMaxRounds round files are
// kept, and sessions no kept round needs are removed.

#include "app/replay/Recording.h"

#include "engine/scene/Handle.h"

#include <cstdio>
#include <filesystem>
#include <string>

class Level;
class Main;

class ReplayRecorder {
public:
    static constexpr int kMaxRounds = 50;

    ReplayRecorder(std::filesystem::path folder, Recording start);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // A record fed to the game's input in the frame now running.
    void Fed(const Engine::InputEvent& event) { pending_.push_back(event); }
    // The frame that just ran, dt long: notices rounds beginning and ending.
    void AfterFrame(float dt);
    // The run ends: a round that was judged is kept.
    void Finish();

    // The round files of a replays folder, oldest first.
    static std::vector<std::filesystem::path> RoundFiles(const std::filesystem::path& folder);

private:
    int64_t FrameCount() const { return frameOffset_ + static_cast<int64_t>(recording_.frames.size()); }
    void EndRound(bool ended);
    void Write();
    void Prune();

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
    std::string lastDigest_;  // of the round running, at the last frame
    bool judged_ = false;     // the round running showed its result
    bool writeFailed_ = false;
};
