/*
 * Input events pile up as the game is fed, and when the shell reports that a frame ran they are
 * closed into one recorded frame with its length. The same callback compares the current arena
 * with the one last seen; a change ends the round before. A kept round sends the frames gathered
 * since the last write to the session file, then gets a small round file of its own, and old files
 * are pruned. Call Finish before destruction, since the destructor does not save a round still
 * running.
 */
#include "app/replay/ReplayRecorder.h"

#include "app/AppShell.h"
#include "app/replay/RoundState.h"
#include "arena/Level.h"
#include "engine/core/DurableFile.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/BaseInput.h"
#include "game/Main.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>
#include <system_error>
#include <unistd.h>

namespace {

// The zero-padded UTC fields make names sort by start time, and the process id tells apart runs
// started in the same second. Write cuts the name by the lengths of its prefix and suffix, so
// change them together.
std::string SessionName()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    return fmt::format("session-{:04}{:02}{:02}-{:02}{:02}{:02}-{}.json", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ::getpid());
}

bool Judged(Main::State s) { return s == Main::State::Settled || s == Main::State::Draw; }

}  // namespace

// Nothing touches the disk here; the session file is opened when the first round is written.
ReplayRecorder::ReplayRecorder(std::filesystem::path folder, Recording start, AppShell& shell)
    : shell_(shell), folder_(std::move(folder)), sessionName_(SessionName()), recording_(std::move(start))
{
    // Events are held back because the length of their frame is known only after it has run.
    Engine::UI::BaseInput::Shared().feedObserver = [this](const Engine::InputEvent& e) { pending_.push_back(e); };
    shell_.frameObserver = [this](float dt) { AfterFrame(dt); };
}

ReplayRecorder::~ReplayRecorder()
{
    // Both callbacks capture this, so they must be gone before the object is.
    Engine::UI::BaseInput::Shared().feedObserver = nullptr;
    shell_.frameObserver = nullptr;
    if (session_) std::fclose(session_);
}

void ReplayRecorder::AfterFrame(float dt)
{
    recording_.frames.push_back({dt, std::move(pending_)});
    // A moved-from vector has no specified content, so it is emptied explicitly before the next
    // frame.
    pending_.clear();
    // Frames are recorded even while there is no Main yet, since a replay has to feed the run from
    // its start.
    if (!main_) main_ = Engine::FindObjectOfType<Main>();
    Main* main = main_.get();
    if (!main) return;
    Level* level = main->CurrentLevel();
    if (level != level_.get()) {
        // The round loop went on to the next arena: the round before ended, whatever its outcome.
        EndRound(true);
        level_ = level;
        if (level) {
            round_ = RecordedRound{};
            // The current frame is already in the list, so its index is one less than the count:
            // with 120 frames, 119.
            round_.firstFrame = FrameCount() - 1;
            round_.level = main->LoadedLevelIndex();
            round_.arena = level->gameObject().name();
            round_.heroSword = main->GetSaveData().UsingSwordName();
            round_.heroBlade = main->GetSaveData().UsingBladeMaterialName();
        }
    }
    if (!level) return;
    // Taken every frame, because by the time a round's end is noticed its arena is no longer the
    // current one.
    lastDigest_ = RoundStateDigest(*level);
    // Latched, so the result still counts if the state moves on before Finish.
    judged_ = judged_ || Judged(main->GetState());
}

void ReplayRecorder::Finish()
{
    // A round the run stopped in is kept once its result was shown.
    EndRound(judged_);
    level_ = nullptr;
}

// With ended false the round is dropped, but its frames stay queued and go out with the next round
// written.
void ReplayRecorder::EndRound(bool ended)
{
    if (round_.arena.empty()) return;  // no round running
    if (ended) {
        // The frame that showed the next arena belongs to the next round.
        const bool nextBegan = main_ && main_->CurrentLevel() && main_->CurrentLevel() != level_.get();
        // If the next arena shows up in frame 300, the count is 301 and the end is 300, which is
        // also the next round's firstFrame.
        round_.endFrame = FrameCount() - (nextBegan ? 1 : 0);
        round_.digest = lastDigest_;
        // Digesting the content means reading every file of it, so it is done once per arena.
        auto known = contentByArena_.find(round_.arena);
        if (known == contentByArena_.end()) known = contentByArena_.emplace(round_.arena, RoundContent(round_.arena)).first;
        round_.content = known->second;
        Write();
    }
    // The empty arena name marks that no round is running, which makes a second call harmless.
    round_ = RecordedRound{};
    judged_ = false;
}

namespace {

// Replaced whole or not at all, without waiting for the disk.
bool WriteReplacing(const std::filesystem::path& file, const std::string& contents)
{
    const auto partial = file.string() + ".partial";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    // Closing flushes the buffer, so a full disk may show up only here; the file is closed even
    // after a short write.
    if (std::fclose(f) != 0 || !written) return false;
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    return !ec;
}

}  // namespace

void ReplayRecorder::Write()
{
    if (writeFailed_) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!session_) {
        session_ = std::fopen((folder_ / sessionName_).c_str(), "ab");
        if (session_) std::fputs(recording_.HeaderLine().c_str(), session_);
    }
    // The frames up to the round's end go with it; the next round's first frame stays for later.
    const size_t upTo = static_cast<size_t>(round_.endFrame - frameOffset_);
    const std::vector<RecordedFrame> head(recording_.frames.begin(),
                                          recording_.frames.begin() + static_cast<std::ptrdiff_t>(upTo));
    const std::string lines = Recording::FramesLine(head) + Recording::RoundLine(round_);
    const bool appended = session_ && std::fwrite(lines.data(), 1, lines.size(), session_) == lines.size() &&
                          std::fflush(session_) == 0;
    // The erase and the new offset belong together: they keep FrameCount() and the frame numbers
    // of later rounds unchanged.
    recording_.frames.erase(recording_.frames.begin(), recording_.frames.begin() + static_cast<std::ptrdiff_t>(upTo));
    frameOffset_ = round_.endFrame;
    const int index = roundsWritten_++;
    const nlohmann::ordered_json summary = {{"session", sessionName_}, {"round", index}, {"level", round_.level},
                                            {"arena", round_.arena}};
    const std::string stem = sessionName_.substr(8, sessionName_.size() - 8 - 5);  // between "session-" and ".json"
    const auto roundFile = folder_ / fmt::format("round-{}-{:04}.json", stem, index);
    // The round file is written only if the append succeeded, so that it does not name a round its
    // session lacks.
    if (!appended || !WriteReplacing(roundFile, Engine::Json::Dump(summary))) {
        // Replays are a convenience: the game goes on without them.
        Engine::Log::Warning(fmt::format("Replays: cannot keep rounds in {}: {}", folder_.string(), std::strerror(errno)));
        writeFailed_ = true;
        return;
    }
    Prune();
}

// A missing folder gives an empty list, and leftovers ending in ".partial" fail the extension
// test.
std::vector<std::filesystem::path> ReplayRecorder::RoundFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("round-", 0) == 0 && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Names carry the session's start time and the round number, so they sort by age.
    std::sort(files.begin(), files.end());
    return files;
}

void ReplayRecorder::Prune()
{
    std::vector<std::filesystem::path> rounds = RoundFiles(folder_);
    std::error_code ec;
    while (rounds.size() > static_cast<size_t>(kMaxRounds)) {
        std::filesystem::remove(rounds.front(), ec);
        rounds.erase(rounds.begin());
    }
    // The session being written stays even if no round file names it.
    std::set<std::string> needed{sessionName_};
    for (const auto& file : rounds) {
        const auto text = Engine::DurableFile::Read(file);
        // An unreadable file parses to a discarded value instead of throwing, and so keeps no
        // session alive.
        const auto j = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (j.is_object() && j.contains("session") && j["session"].is_string()) needed.insert(j["session"]);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("session-", 0) == 0 && !needed.count(name)) std::filesystem::remove(entry.path(), ec);
    }
}
