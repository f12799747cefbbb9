#pragma once
// What a replay keeps: a whole run of the game as it was fed (the save it started from, its seed,
// its screen, each frame's length and the pointer records fed in it) and the rounds played in it.
// The simulation is deterministic, so feeding the same frames again plays the same rounds.

#include "engine/platform/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct RecordedFrame {
    float dt = 0.0f;
    std::vector<Engine::InputEvent> input;
};

struct RecordedRound {
    int64_t firstFrame = 0;  // the frame its arena appeared in
    int64_t endFrame = 0;    // one past its last frame
    int level = 0;
    std::string arena;
    std::string heroSword, heroBlade;
    // Content the round depends on, by asset path, with a digest of its bytes at the time.
    std::map<std::string, std::string> content;
    std::string digest;  // the fighters' state at its last frame
};

struct Recording {
    static constexpr int kVersion = 1;
    std::string gameVersion;
    uint32_t seed = 0;
    int width = 0, height = 0;
    // The save files the run started from, by name ("prefs.json", its backup...); none: a fresh save.
    std::map<std::string, std::string> saves;
    std::vector<RecordedFrame> frames;
    std::vector<RecordedRound> rounds;

    // Stored as JSON lines, appended as the run goes: the header (everything but the frames and
    // rounds), then, as each round ends, a line of the frames since the last one and the round.
    // The save files of a data folder: the store, its backup and a save cut off mid-rename.
    void ReadSaves(const std::filesystem::path& dataDir);
    bool WriteSaves(const std::filesystem::path& dataDir, std::string& error) const;

    std::string HeaderLine() const;
    static std::string FramesLine(const std::vector<RecordedFrame>& frames);
    static std::string RoundLine(const RecordedRound& round);
    // None, with the reason in error, unless the header is whole and of this version. A last line
    // cut off (the run was killed while writing it) is left out with what depends on it.
    static std::optional<Recording> FromLines(const std::string& text, std::string& error);
};

// A digest of bytes, as text (FNV-1a, 64 bits): enough to tell changed content or state.
std::string DigestOf(const std::string& bytes);
