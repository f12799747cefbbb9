#pragma once
// Finding the round to play back: a round file (or the newest one), its session's recording, and
// whether the content it was played with is still the content installed.

#include "app/replay/Recording.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ReplayRound {
    Recording recording;
    int index = 0;  // of the round in the recording
    const RecordedRound& round() const { return recording.rounds[static_cast<size_t>(index)]; }
};

// "last" is the newest round kept in folder. None, with the reason in error, when it can't be read.
std::optional<ReplayRound> LoadReplay(const std::string& which, const std::filesystem::path& folder,
                                      std::string& error);
// Asset paths whose bytes differ from what the round was played with (gone ones included).
std::vector<std::string> ChangedContent(const RecordedRound& round);
