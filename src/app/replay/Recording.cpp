/*
 * Turns a recording into lines of JSON and back. A header line comes first, with the seed, the
 * screen size and the save files; lines of frames and of rounds follow, and FromLines rebuilds the
 * whole from them. A round refers to frames by number, so its line must come after the lines that
 * hold those frames. Every value read is checked for type before use, and damage gives an error
 * text instead of a partial result.
 */
#include "app/replay/Recording.h"

#include "engine/core/DurableFile.h"
#include "engine/core/JsonRecord.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

// Only the pointer records the game's input reads are kept.
bool Kept(Engine::EventType t)
{
    using Engine::EventType;
    return t == EventType::MouseDown || t == EventType::MouseUp || t == EventType::MouseMove ||
           t == EventType::MouseWheel || t == EventType::TouchDown || t == EventType::TouchMove ||
           t == EventType::TouchUp;
}

// The order of these seven fields is the file format, and EventFrom reads them by position. The
// type is stored as the enum's number, so renumbering EventType would change the meaning of
// existing recordings.
Json EventJson(const Engine::InputEvent& e)
{
    return Json::array({static_cast<int>(e.type), e.position.x, e.position.y, e.delta.x, e.delta.y, e.button,
                        e.fingerId});
}

bool FiniteNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

std::optional<Engine::InputEvent> EventFrom(const Json& j)
{
    // The size is checked before any element is touched. Elements 1 to 4 are the coordinates and
    // must be finite numbers; the others must be integers.
    if (!j.is_array() || j.size() != 7 || !j[0].is_number_integer() || !j[5].is_number_integer() ||
        !j[6].is_number_integer())
        return std::nullopt;
    for (int i = 1; i <= 4; ++i)
        if (!FiniteNumber(j[static_cast<size_t>(i)])) return std::nullopt;
    Engine::InputEvent e;
    e.type = static_cast<Engine::EventType>(j[0].get<int>());
    // Also refuses numbers that match none of the kept types, since the cast above accepts any
    // int.
    if (!Kept(e.type)) return std::nullopt;
    e.position = {j[1].get<float>(), j[2].get<float>()};
    e.delta = {j[3].get<float>(), j[4].get<float>()};
    e.button = j[5].get<int>();
    e.fingerId = j[6].get<int64_t>();
    return e;
}

// Runs of frames with the same length and no input are one entry: [dt, count]; a frame with
// input is [dt, [records]].
Json FramesJson(const std::vector<RecordedFrame>& frames)
{
    // Three quiet frames of 0.25 s, one with a click and one more quiet frame become [0.25,3],
    // [0.25,[[...]]] and [0.25,1].
    Json out = Json::array();
    for (size_t i = 0; i < frames.size();) {
        const RecordedFrame& f = frames[i];
        Json input = Json::array();
        for (const Engine::InputEvent& e : f.input)
            if (Kept(e.type)) input.push_back(EventJson(e));
        if (!input.empty()) {
            out.push_back(Json::array({f.dt, std::move(input)}));
            ++i;
            continue;
        }
        // A frame whose input held nothing worth keeping starts a run of its own, because only
        // frames with no input at all are joined to a run. Lengths must match exactly, so playback
        // gets the very same dt.
        size_t n = 1;
        while (i + n < frames.size() && frames[i + n].dt == f.dt && frames[i + n].input.empty()) ++n;
        out.push_back(Json::array({f.dt, n}));
        i += n;
    }
    return out;
}

constexpr size_t kMaxFrames = 50'000'000;  // days of play: anything longer is damage

bool FramesFrom(const Json& j, std::vector<RecordedFrame>& frames, std::string& error)
{
    // The comma operator sets the error and then returns false, here and in the checks below.
    if (!j.is_array()) return error = "frames are not a list", false;
    for (const Json& entry : j) {
        if (!entry.is_array() || entry.size() != 2 || !FiniteNumber(entry[0]) || entry[0].get<double>() < 0.0)
            return error = "a frame entry is damaged", false;
        const float dt = entry[0].get<float>();
        // The type of the second element tells the two kinds of entry apart. A negative count is
        // not unsigned, so it falls through to the array test and is refused.
        if (entry[1].is_number_unsigned()) {
            const uint64_t n = entry[1].get<uint64_t>();
            if (n == 0 || frames.size() + n > kMaxFrames) return error = "a run of frames is out of range", false;
            frames.resize(frames.size() + n, RecordedFrame{dt, {}});
            continue;
        }
        if (!entry[1].is_array()) return error = "a frame entry is damaged", false;
        RecordedFrame f{dt, {}};
        for (const Json& e : entry[1]) {
            auto event = EventFrom(e);
            if (!event) return error = "an input record is damaged", false;
            f.input.push_back(*event);
        }
        frames.push_back(std::move(f));
        if (frames.size() > kMaxFrames) return error = "too many frames", false;
    }
    return true;
}

}  // namespace

namespace {
constexpr const char* kSaveFiles[] = {"prefs.json", "prefs.json.bak", "prefs.json.tmp"};
}

void Recording::ReadSaves(const std::filesystem::path& dataDir)
{
    // A file that cannot be read is left out of saves, so WriteSaves neither writes nor removes
    // it.
    for (const char* name : kSaveFiles)
        if (auto bytes = Engine::DurableFile::Read(dataDir / name)) saves[name] = *bytes;
}

bool Recording::WriteSaves(const std::filesystem::path& dataDir, std::string& error) const
{
    // Stops at the first failure; files replaced before it stay replaced.
    for (const auto& [name, bytes] : saves)
        if (!Engine::DurableFile::Replace(dataDir / name, bytes, nullptr, error)) return false;
    return true;
}

std::string Recording::HeaderLine() const
{
    Json saves_ = Json::object();
    for (const auto& [name, bytes] : saves) saves_[name] = bytes;
    const Json j = {{"version", kVersion}, {"game", gameVersion}, {"seed", seed},  {"width", width},
                    {"height", height},    {"saves", std::move(saves_)}};
    // The line break is part of the record: FromLines ignores a last line that lacks it.
    return Engine::Json::Dump(j) + "\n";
}

// May be called for one batch of frames after another, as FromLines appends each such line to the
// frames it already has.
std::string Recording::FramesLine(const std::vector<RecordedFrame>& frames)
{
    return Engine::Json::Dump(Json{{"frames", FramesJson(frames)}}) + "\n";
}

std::string Recording::RoundLine(const RecordedRound& r)
{
    Json content = Json::object();
    for (const auto& [path, digest] : r.content) content[path] = digest;
    const Json round = {{"firstFrame", r.firstFrame}, {"endFrame", r.endFrame}, {"level", r.level},
                        {"arena", r.arena},           {"heroSword", r.heroSword}, {"heroBlade", r.heroBlade},
                        {"content", std::move(content)}, {"digest", r.digest}};
    return Engine::Json::Dump(Json{{"round", round}}) + "\n";
}

namespace {

bool HeaderFrom(const Json& j, Recording& r, std::string& error)
{
    auto integer = [&](const char* key) { return j.contains(key) && j[key].is_number_integer(); };
    // Text that did not parse arrives as a discarded value, which is not an object, and so ends
    // here too.
    if (!j.is_object() || !integer("version") || j["version"].get<int>() != Recording::kVersion) {
        error = "not a recording of this version";
        return false;
    }
    if (!j.contains("game") || !j["game"].is_string() || !j.contains("seed") || !j["seed"].is_number_unsigned() ||
        !integer("width") || !integer("height") || !j.contains("saves") || !j["saves"].is_object()) {
        error = "its header is damaged";
        return false;
    }
    r.gameVersion = j["game"].get<std::string>();
    r.seed = j["seed"].get<uint32_t>();
    r.width = j["width"].get<int>();
    r.height = j["height"].get<int>();
    if (r.width < 16 || r.height < 16 || r.width > 16384 || r.height > 16384) {
        error = "the screen size is out of range";
        return false;
    }
    // WriteSaves joins these names to the data folder, and joining a path that begins with '/'
    // would drop the folder altogether.
    for (const auto& [name, bytes] : j["saves"].items()) {
        // Names of files in the data folder, nothing that could point elsewhere.
        if (!bytes.is_string() || name.empty() || name.find('/') != std::string::npos || name[0] == '.') {
            error = "a save file in it is damaged";
            return false;
        }
        r.saves[name] = bytes.get<std::string>();
    }
    return true;
}

std::optional<RecordedRound> RoundFrom(const Json& e, size_t frames)
{
    RecordedRound round;
    // at throws for a missing key and get for a wrong type; both exceptions derive from the one
    // caught, so either makes the round unreadable.
    try {
        round.firstFrame = e.at("firstFrame").get<int64_t>();
        round.endFrame = e.at("endFrame").get<int64_t>();
        round.level = e.at("level").get<int>();
        round.arena = e.at("arena").get<std::string>();
        round.heroSword = e.at("heroSword").get<std::string>();
        round.heroBlade = e.at("heroBlade").get<std::string>();
        for (const auto& [path, digest] : e.at("content").items()) round.content[path] = digest.get<std::string>();
        round.digest = e.at("digest").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    // endFrame is one past the last frame: a round over the first 600 frames has 0 and 600, and
    // needs 600 frames read before it.
    if (round.firstFrame < 0 || round.endFrame <= round.firstFrame || round.endFrame > static_cast<int64_t>(frames))
        return std::nullopt;
    return round;
}

}  // namespace

std::optional<Recording> Recording::FromLines(const std::string& text, std::string& error)
{
    Recording r;
    size_t at = 0;
    bool header = true;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // cut off while being written: what came before stands
        // The last argument turns exceptions off, so bad text yields a discarded value that the
        // checks below refuse. Unlike a cut-off last line, a damaged complete line rejects the
        // whole recording.
        const Json j = Json::parse(text.substr(at, end - at), nullptr, false);
        at = end + 1;
        if (header) {
            if (!HeaderFrom(j, r, error)) return std::nullopt;
            header = false;
            continue;
        }
        std::string why;
        if (j.is_object() && j.contains("frames") && FramesFrom(j["frames"], r.frames, why)) continue;
        if (j.is_object() && j.contains("round")) {
            if (auto round = RoundFrom(j["round"], r.frames.size())) {
                r.rounds.push_back(std::move(*round));
                continue;
            }
        }
        // Only FramesFrom fills in why; a bad round or an unknown kind of line gets the general
        // text.
        error = why.empty() ? "a line of it is damaged" : why;
        return std::nullopt;
    }
    // Reached with an empty text, or when the first line has no line break.
    if (header) {
        error = "it has no header";
        return std::nullopt;
    }
    return r;
}

// Mixes in one byte at a time, by exclusive or and then a multiplication that wraps at 64 bits, so
// the order of the bytes matters. Digests are stored in recordings, so changing a constant or the
// format would make old ones stop matching.
std::string DigestOf(const std::string& bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Padded with zeros to 16 hex digits, so all digests have the same length.
    return fmt::format("{:016x}", h);
}
