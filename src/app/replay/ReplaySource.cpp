/*
 * Turns a round's name into a recording ready to play. The round file gives a session name and an
 * index, the session beside it is parsed into a Recording, and the round's content digests are
 * compared with the installed assets. The saves are written into the data folder last, so a round
 * refused earlier leaves that folder untouched. Each failure returns nothing and puts its reason
 * in error.
 */
#include "app/replay/ReplaySource.h"

#include "app/replay/ReplayRecorder.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace {

// Round and session files are small; anything far bigger is not ours.
constexpr size_t kMaxRoundFile = 64 * 1024;
constexpr size_t kMaxSessionFile = 512u * 1024 * 1024;

// "session-" letters, digits, "-" and "_" ".json": a name in the folder, never a path.
bool SessionFileName(const std::string& name)
{
    const std::string head = "session-", tail = ".json";
    // The two fixed parts take 13 characters, so a name needs at least 14; this also keeps the
    // slice below from running backwards.
    if (name.size() <= head.size() + tail.size() || name.size() > 100 || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    // Dots and slashes are refused in the middle, so the name can't climb out of the folder. The
    // unsigned char parameter matters, as isalnum is undefined for negative values.
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()),
                       name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::optional<ReplayRound> LoadReplay(const std::string& which, const std::filesystem::path& folder,
                                      std::string& error)
{
    // Anything but "last" is taken as a path as it stands, not looked up in folder.
    std::filesystem::path roundFile = which;
    if (which == "last") {
        const auto rounds = ReplayRecorder::RoundFiles(folder);
        if (rounds.empty()) {
            error = "no round has been kept in " + folder.string() + " yet";
            return std::nullopt;
        }
        roundFile = rounds.back();
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(roundFile, ec);
    // The size is checked before reading, so an oversized file is not loaded. A failed size query
    // also ends up without text.
    const auto text = !ec && size <= kMaxRoundFile ? Engine::DurableFile::Read(roundFile) : std::nullopt;
    // Missing text becomes an empty string, which parses to a discarded value and falls into the
    // error below.
    const auto j = nlohmann::json::parse(text.value_or(""), nullptr, false);
    // The unsigned test turns away negative and fractional indexes before the conversion further
    // down.
    if (!j.is_object() || !j.contains("session") || !j["session"].is_string() || !j.contains("round") ||
        !j["round"].is_number_unsigned()) {
        error = roundFile.string() + " is not a round file";
        return std::nullopt;
    }
    // The session is named by the round file: it must be a session file beside it, nothing else.
    const std::string session = j["session"];
    if (!SessionFileName(session)) {
        error = roundFile.string() + " names no session file";
        return std::nullopt;
    }
    const auto sessionFile = roundFile.parent_path() / session;
    const auto sessionSize = std::filesystem::file_size(sessionFile, ec);
    const auto sessionText =
        !ec && sessionSize <= kMaxSessionFile ? Engine::DurableFile::Read(sessionFile) : std::nullopt;
    if (!sessionText) {
        error = "the recording " + sessionFile.string() + " is gone or unreadable";
        return std::nullopt;
    }
    std::string why;
    auto recording = Recording::FromLines(*sessionText, why);
    if (!recording) {
        error = sessionFile.string() + " is damaged: " + why;
        return std::nullopt;
    }
    const uint64_t index = j["round"];
    // Indexes count from 0, so a recording of 3 rounds takes 0 to 2. A session whose last line was
    // cut off can hold fewer rounds than expected.
    if (index >= recording->rounds.size()) {
        error = roundFile.string() + " names a round its recording does not hold";
        return std::nullopt;
    }
    return ReplayRound{std::move(*recording), static_cast<int>(index)};
}

// Asset paths whose bytes differ from what the round was played with (gone ones included).
std::vector<std::string> ChangedContent(const RecordedRound& round)
{
    std::vector<std::string> changed;
    // Goes by the paths recorded with the round; a file that can't be found or read counts as
    // changed.
    for (const auto& [path, digest] : round.content) {
        const auto file = Engine::Paths::ResolveAsset(path);
        const auto bytes = file ? Engine::DurableFile::Read(*file) : std::nullopt;
        if (!bytes || DigestOf(*bytes) != digest) changed.push_back(path);
    }
    return changed;
}
}  // namespace

std::optional<ReplayRound> PrepareReplay(const std::string& which, const std::filesystem::path& folder,
                                         const std::filesystem::path& dataDir, std::string& error)
{
    auto replay = LoadReplay(which, folder, error);
    if (!replay) return std::nullopt;
    // This has to come before WriteSaves, so that a round that would play differently does not
    // replace the saves in dataDir.
    if (const auto changed = ChangedContent(replay->round()); !changed.empty()) {
        std::string list;
        for (const std::string& path : changed) list += (list.empty() ? "" : ", ") + path;
        error = "the content changed since this round was played (" + list +
                "); it would not play the same, so it is not replayed";
        return std::nullopt;
    }
    std::string why;
    if (!replay->recording.WriteSaves(dataDir, why)) {
        error = "can't set up its save: " + why;
        return std::nullopt;
    }
    return replay;
}
