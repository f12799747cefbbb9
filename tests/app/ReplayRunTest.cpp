// Replays as a player uses them: rounds played (here by the bot) are kept in the data folder and
// `--replay` plays each back exactly, in a process of its own, without touching the save; a
// recording that no longer matches the game says so and plays nothing.

#include "GameProcess.h"

#include "app/replay/Recording.h"
#include "engine/audio/AudioFile.h"
#include "engine/core/DurableFile.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Files(const fs::path& folder, const std::string& prefix)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
    // Directory order is unspecified. The names carry a date and zero-padded numbers, so sorting
    // by name puts the oldest first.
    std::sort(files.begin(), files.end());
    return files;
}

int GifFrames(const fs::path& file)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) return -1;
    // A clip that can't be read gives -1, which can't be mistaken for a clip without frames.
    const int frames = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
    DGifCloseFile(gif, &error);
    return frames;
}

// A bot run of `rounds` rounds kept in folder/data.
fs::path Played(const fs::path& folder, int rounds)
{
    const fs::path data = folder / "data";
    const GameRun run = RunGame(folder, {"--headless", "--autoplay", "--rounds", std::to_string(rounds), "--seed",
                                         "4", "--data-dir", data.string()});
    // An EXPECT, because gtest's ASSERT macros return nothing and can't be used in a function that
    // returns a value.
    EXPECT_EQ(run.code, 0) << run.err;
    return data;
}

// Every "key":"value" of that key given the value.
std::string WithEvery(std::string text, const std::string& key, const std::string& value)
{
    // Only compact JSON matches, without a space after the colon. The value is taken to end at the
    // next quote, so it must not contain an escaped one. With key "k" and value "z", {"k":"ab"}
    // becomes {"k":"z"}.
    const std::string start = "\"" + key + "\":\"";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const size_t from = at + start.size(), to = text.find('"', from);
        text.replace(from, to - from, value);
    }
    return text;
}

// Changes the first match only, and returns the text as it was when there is none.
std::string With(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(ReplayRun, EveryKeptRoundPlaysBackExactlyWithoutTouchingTheSave)
{
    const fs::path folder = NewFolder("sd-replay");
    const fs::path data = Played(folder, 3);
    const auto rounds = Files(data / "replays", "round-");
    // Three rounds played in one process make three round files but share a single session file.
    ASSERT_EQ(rounds.size(), 3u);
    ASSERT_EQ(Files(data / "replays", "session-").size(), 1u);
    const auto save = Engine::DurableFile::Read(data / "prefs.json");
    ASSERT_TRUE(save);

    std::vector<std::string> which;
    for (const fs::path& r : rounds) which.push_back(r.string());
    // Besides a path, --replay takes the word "last" for the newest round.
    which.push_back("last");
    for (const std::string& w : which) {
        const GameRun run = RunGame(folder, {"--headless", "--replay", w, "--data-dir", data.string()});
        EXPECT_EQ(run.code, 0) << w << ": " << run.err;
        EXPECT_NE(run.out.find("played back exactly"), std::string::npos) << w << ": " << run.out;
    }
    EXPECT_EQ(Engine::DurableFile::Read(data / "prefs.json"), save) << "replays play in a folder of their own";

    // The rounds run ahead to are not heard; the round is.
    const fs::path sound = folder / "replay.wav";
    // The second round is chosen because reaching it means running the first one ahead, and that
    // part has to be silent in the recording.
    const GameRun heard = RunGame(folder, {"--headless", "--replay", rounds[1].string(), "--record-audio",
                                           sound.string(), "--data-dir", data.string()});
    ASSERT_EQ(heard.code, 0) << heard.err;
    const auto audio = Engine::DecodeAudioFile(sound);
    ASSERT_TRUE(audio);
    auto rms = [&](double from, double to) {
        // Samples are interleaved for two channels, hence the times two: one second at 48000 Hz
        // begins at index 96000.
        const size_t a = static_cast<size_t>(from * audio->sampleRate) * 2, b = static_cast<size_t>(to * audio->sampleRate) * 2;
        double sum = 0;
        for (size_t i = a; i < b && i < audio->samples.size(); ++i) sum += static_cast<double>(audio->samples[i]) * audio->samples[i];
        // The max keeps an empty stretch from dividing by zero.
        return std::sqrt(sum / static_cast<double>(std::max<size_t>(b - a, 1)));
    };
    // The halves stand for the two rounds, which works while they last about equally long. Half a
    // second on either side of the middle is left out to allow for the difference.
    const double seconds = static_cast<double>(audio->Frames()) / audio->sampleRate;
    EXPECT_LT(rms(0.0, seconds / 2 - 0.5), 2.0) << "the first round, run ahead to, below a 16-bit step or two";
    EXPECT_GT(rms(seconds / 2 + 0.5, seconds), 300.0) << "the second round, replayed";
    EXPECT_EQ(Files(data / "replays", "round-").size(), 3u) << "a replay is not recorded again";

    // The clip of a replay is the round alone, not the rounds run ahead to reach it.
    const fs::path clip = fs::path(SD_BINARY_DIR) / "artifacts" / "replay_last.gif";
    fs::create_directories(clip.parent_path());
    const GameRun run = RunGame(folder, {"--headless", "--replay", "last", "--resolution", "320x180", "--export-gif",
                                         clip.string(), "--data-dir", data.string()},
                                {}, true);
    ASSERT_EQ(run.code, 0) << run.err;
    // The count follows the last ": " of the output. atoi starts two characters on and stops at
    // the space after the number; without a number it gives 0, which the check below catches.
    const size_t said = run.out.rfind(": ");
    ASSERT_NE(said, std::string::npos) << run.out;
    const int roundFrames = std::atoi(run.out.c_str() + said + 2);  // "...: N frames"
    ASSERT_GT(roundFrames, 0) << run.out;
    // Every third frame goes into the clip, so a round of 300 frames gives about 100. The two
    // frames of slack cover rounding at the ends.
    EXPECT_NEAR(GifFrames(clip), roundFrames / 3, 2) << "20 clip frames a second of a 60 fps round";
    fs::remove_all(folder);
}

TEST(ReplayRun, AReplayThatNoLongerMatchesSaysSoAndPlaysNothing)
{
    const fs::path folder = NewFolder("sd-replay-bad");
    const fs::path data = Played(folder, 1);
    const fs::path replays = data / "replays";
    auto replay = [&](const std::string& which, const fs::path& assets = {}) {
        return RunGame(folder, {"--headless", "--replay", which, "--data-dir", data.string()}, assets);
    };

    // A sword changed since: refused, and the file named.
    const fs::path assets = folder / "assets";
    // A real copy and not links, because the next step edits a file and must not reach the build's
    // content.
    fs::copy(fs::path(SD_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    // A space at the end leaves the JSON with the same meaning, so the refusal has to come from
    // the file's bytes and not from what they say.
    std::ofstream(assets / "Swords" / "Katana.prefab.json", std::ios::app) << " ";
    GameRun run = replay("last", assets);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("content changed"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Swords/Katana.prefab.json"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("played back"), std::string::npos);

    // The game plays it differently (here: the recorded end state no longer agrees).
    const fs::path session = Files(replays, "session-").front();
    // The untouched text is kept because the cases below are built from it after the file has been
    // overwritten.
    const std::string original = Engine::DurableFile::Read(session).value_or("");
    // Only values under the key "digest" change. The file is still a readable recording, so the
    // replay starts and fails when its outcome is compared.
    std::ofstream(session, std::ios::binary | std::ios::trunc) << WithEvery(original, "digest", "0000000000000000");
    run = replay("last");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("went another way"), std::string::npos) << run.err;

    // Damaged or misleading files are refused with the reason.
    const fs::path roundFile = Files(replays, "round-").front();
    const std::string realRound = Engine::DurableFile::Read(roundFile).value_or("");
    // Each case writes both files afresh, so none depends on what the one before left. Cutting the
    // session in half loses the round's line, which comes after the frames, so it gives the same
    // message as a round number that is too high.
    struct Case {
        const char* what;
        std::string session;    // the session file's contents
        std::string roundFile;  // the round file's
        const char* said;
    } cases[] = {
        {"cut off", original.substr(0, original.size() / 2), realRound, "names a round its recording does not hold"},
        {"not a recording", "{\"version\":99}\n", realRound, "not a recording of this version"},
        {"a session outside", original, R"({"session":"../../prefs.json","round":0})", "names no session file"},
        {"a round beyond", original, With(realRound, R"("round":0)", R"("round":7)"),
         "names a round its recording does not hold"},
    };
    for (const Case& c : cases) {
        std::ofstream(session, std::ios::binary | std::ios::trunc) << c.session;
        std::ofstream(roundFile, std::ios::binary | std::ios::trunc) << c.roundFile;
        // The round is named by its path, so the choice of the newest one plays no part here.
        run = replay(roundFile.string());
        EXPECT_EQ(run.code, 1) << c.what;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.what << ": " << run.err;
    }
    // With the whole folder gone, "last" has to report that there is nothing to play.
    fs::remove_all(replays);
    run = replay("last");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("no round has been kept"), std::string::npos) << run.err;
    fs::remove_all(folder);
}

TEST(ReplayRun, TheNewestRoundsAreKeptAndSessionsNoneNeedsGo)
{
    const fs::path folder = NewFolder("sd-replay-prune");
    const fs::path replays = folder / "data" / "replays";
    fs::create_directories(replays);
    // 55 older rounds of one session, and a session no round names.
    std::ofstream(replays / "session-20000101-000000-1.json") << "{}\n";
    std::ofstream(replays / "session-19990101-000000-1.json") << "{}\n";
    // The 55 rounds here and the one played below make 56, and 50 are kept. The six oldest, 0000
    // to 0005, go, which leaves 0006 in front.
    for (int i = 0; i < 55; ++i) {
        char name[64];
        // Padding to four digits makes the order by name the order by number. The name is 33
        // characters long and fits the buffer.
        std::snprintf(name, sizeof name, "round-20000101-000000-1-%04d.json", i);
        std::ofstream(replays / name) << R"({"session":"session-20000101-000000-1.json","round":)" << i << "}";
    }
    // Playing a round in this folder is what sets off the pruning. The new round bears a later
    // date, so it sorts behind the older ones.
    Played(folder, 1);
    const auto rounds = Files(replays, "round-");
    ASSERT_EQ(rounds.size(), 50u);
    EXPECT_EQ(rounds.front().filename(), "round-20000101-000000-1-0006.json") << "the oldest went first";
    EXPECT_TRUE(fs::exists(replays / "session-20000101-000000-1.json")) << "still named by kept rounds";
    EXPECT_FALSE(fs::exists(replays / "session-19990101-000000-1.json"));
    fs::remove_all(folder);
}

TEST(ReplayRecording, LinesComeBackBitForBitAndALineCutOffIsLeftOut)
{
    Recording r;
    r.gameVersion = "t";
    r.seed = 77;
    r.width = 640;
    r.height = 360;
    r.saves["prefs.json"] = "{\"a\":1}";
    // 1/60 and the others have no exact short decimal form, so a writer that rounds would lose
    // bits. Equal steps in a row stand next to differing ones to cover both.
    const float odd[] = {1.0f / 60.0f, 0.0123456789f, 1.0f / 60.0f, 1.0f / 60.0f, 0.1f};
    for (float dt : odd) r.frames.push_back({dt, {}});
    Engine::InputEvent down;
    down.type = Engine::EventType::MouseDown;
    down.position = {123.456789f, 1e-3f};
    r.frames[2].input.push_back(down);
    RecordedRound round;
    round.firstFrame = 1;
    // endFrame is one past the round's last frame: with five frames, 1 to 5 means frames 1, 2, 3
    // and 4.
    round.endFrame = 5;
    round.arena = "Arena01";
    round.content["Swords/Katana.prefab.json"] = DigestOf("x");
    round.digest = DigestOf("y");
    // The order is that of a session file: header, frames, then the round. The round's line has to
    // be last for the cut below to damage it alone.
    const std::string text = r.HeaderLine() + Recording::FramesLine(r.frames) + Recording::RoundLine(round);

    std::string error;
    const auto back = Recording::FromLines(text, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->frames.size(), r.frames.size());
    // Compared for exact equality and not nearness, since a replay must run with the very same
    // time steps.
    for (size_t i = 0; i < r.frames.size(); ++i) EXPECT_EQ(back->frames[i].dt, r.frames[i].dt) << i;
    ASSERT_EQ(back->frames[2].input.size(), 1u);
    EXPECT_EQ(back->frames[2].input[0].position.x, down.position.x);
    EXPECT_EQ(back->frames[2].input[0].position.y, down.position.y);
    EXPECT_EQ(back->saves, r.saves);
    ASSERT_EQ(back->rounds.size(), 1u);
    EXPECT_EQ(back->rounds[0].content, round.content);

    // Killed while writing the round's line: the frames stand, the round is left out.
    const auto cut = Recording::FromLines(text.substr(0, text.size() - 10), error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->rounds.size(), 0u);
    EXPECT_EQ(cut->frames.size(), r.frames.size());
}
