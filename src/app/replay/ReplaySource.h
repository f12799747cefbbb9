#pragma once
// Finding the round to play back: a round file (or the newest one), its session's recording,
// whether the content it was played with is still the content installed, and the saves it
// started from.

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

// The round `which` names ("last": the newest kept in folder), its recording's saves written into
// dataDir. None, with the reason in error, when it can't be read or the content changed since.
std::optional<ReplayRound> PrepareReplay(const std::string& which, const std::filesystem::path& folder,
                                         const std::filesystem::path& dataDir, std::string& error);
