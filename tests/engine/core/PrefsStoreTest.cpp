/*
 * Checks that saved preferences survive exact round trips, damaged or missing files, and a process
 * killed while saving. A typical test saves through one PrefsStore, changes the files on disk,
 * then builds a new store on the same path, because construction is when the file and its backup
 * are read. Two saves in a row leave the newer values in prefs.json and the older ones in
 * prefs.json.bak, so the value read back tells which file answered. LogCapture is created before
 * the store whose messages are to be counted.
 */
#include "engine/core/PrefsStore.h"

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Engine::LogType;
using Engine::PrefsStore;
namespace fs = std::filesystem;

namespace {

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// caller goes on.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const fs::path& path) { return Engine::DurableFile::Read(path).value_or("<missing>"); }

std::string Key(const char* prefix, int i) { return fmt::format("{}{}", prefix, i); }

// Entry i of state 0 (A) or 1 (B): every entry differs between the two.
struct StoredState {
    int i;
    float f;
    std::string s;
    // For i = 7, state 0 gives 7, 1.0 and "状態A", while state 1 gives 1007, 2.0 and "状態B7". The
    // strings differ in length too, so the two files are not the same size.
    static StoredState Of(int state, int i)
    {
        return {state * 1000 + i, static_cast<float>(state) + static_cast<float>(i) / 7.0f,
                state == 0 ? std::string("状態A") : fmt::format("状態B{}", i)};
    }
};

class PrefsStoreTest : public testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.path / "prefs.json";
};

} // namespace

TEST_F(PrefsStoreTest, ValuesRoundTripExactlyThroughTheFile)
{
    // Hard cases for text conversion: negative zero, the smallest denormal, a value at the top of
    // the range, and 16777217, which a float cannot hold and rounds to 16777216.
    const float floats[] = {0.1f, -0.0f, 1e-45f, 3.4028235e38f, -1.0f / 3.0f, 16777217.0f};
    const std::string strings[] = {"", "データを読み込めません\n接続を確認してください", "quote \" back \\ tab \t",
                                   std::string("nul\0inside", 10)};
    {
        PrefsStore store(file);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        for (size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat(Key("f", static_cast<int>(i)), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i)
            store.SetString(Key("s", static_cast<int>(i)), strings[i]);
        store.SetString("日本語のキー", "値");
        ASSERT_TRUE(store.Save());
    }
    // A second store has only the file to go by, so nothing remembered by the first can make the
    // checks pass.
    PrefsStore back(file);
    EXPECT_EQ(back.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(back.GetInt("max"), std::numeric_limits<int>::max());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default 99 is not among the values, so a lost key cannot pass as a stored one.
        const float v = back.GetFloat(Key("f", static_cast<int>(i)), 99.0f);
        EXPECT_EQ(v, floats[i]) << i;
        // -0.0f == 0.0f is true, so the equality check alone would miss a lost sign.
        EXPECT_EQ(std::signbit(v), std::signbit(floats[i])) << i;
    }
    // The default "x" tells a stored empty string from a missing key.
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(back.GetString(Key("s", static_cast<int>(i)), "x"), strings[i]);
    EXPECT_EQ(back.GetString("日本語のキー"), "値");
}

TEST_F(PrefsStoreTest, KeysHoldOneTypeAndDefaultsAnswerTheOthers)
{
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("levelIndex", 7), 7);
    store.SetInt("levelIndex", 3);
    EXPECT_EQ(store.GetFloat("levelIndex", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("levelIndex", "none"), "none");
    // Replaces the int entry with a string one. The text "3" is not converted back, so GetInt then
    // answers with its default.
    store.SetString("levelIndex", "3");
    EXPECT_EQ(store.GetInt("levelIndex", -1), -1);
    EXPECT_TRUE(store.HasKey("levelIndex"));

    store.SetFloat("volume", 0.25f);
    store.DeleteKey("levelIndex");
    EXPECT_FALSE(store.HasKey("levelIndex"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PrefsStore(file).HasKey("levelIndex"));
    EXPECT_EQ(PrefsStore(file).GetFloat("volume"), 0.25f);

    // A new store must not refill the emptied one from the backup, although the damaged-entries
    // test below expects a bare {} in the file to be answered from there.
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PrefsStore(file).HasKey("volume")) << "a reset stays a reset, backup or not";
}

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefused)
{
    LogCapture log;
    PrefsStore store(file);
    store.SetFloat("speed", 2.0f);
    // A refused value leaves the earlier 2.0 in place, and a refused value for a new key creates
    // no entry. Each refusal warns once, hence the count of 2.
    store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("speed"), 2.0f);
    EXPECT_FALSE(store.HasKey("other"));
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST_F(PrefsStoreTest, MissingFileGivesAnEmptyStoreQuietly)
{
    LogCapture log;
    PrefsStore store(dir.path / "sub" / "prefs.json");
    EXPECT_FALSE(store.HasKey("saveData"));
    EXPECT_EQ(store.GetString("saveData", "default"), "default");
    EXPECT_TRUE(log.entries.empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save()); // creates the folder
    EXPECT_EQ(PrefsStore(store.File()).GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, FilesThatVanishWhileTheGameRunsDoNotStopTheNextSave)
{
    const fs::path folder = dir.path / "data";
    const struct {
        const char* what;
        std::vector<fs::path> removed;
    } cases[] = {
        {"the file", {folder / "prefs.json"}},
        {"the file and its backup", {folder / "prefs.json", folder / "prefs.json.bak"}},
        {"the whole data folder", {folder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share this folder, so each starts with neither file nor backup.
        fs::remove_all(folder);
        PrefsStore store(folder / "prefs.json");
        store.SetInt("levelIndex", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("levelIndex", 2);
        ASSERT_TRUE(store.Save()); // now there is a backup too
        for (const fs::path& path : c.removed) fs::remove_all(path);
        store.SetInt("levelIndex", 3);
        // Created after the removal, so only messages from the next save are counted.
        LogCapture log;
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(log.Count(LogType::Error), 0);
        EXPECT_EQ(PrefsStore(store.File()).GetInt("levelIndex"), 3);
        // The save before this had lost files to cope with; this one shows that the usual file and
        // backup steps work again afterwards.
        store.SetInt("levelIndex", 4);
        EXPECT_TRUE(store.Save()) << "and the one after";
        EXPECT_EQ(PrefsStore(store.File()).GetInt("levelIndex"), 4);
    }
}

TEST_F(PrefsStoreTest, UnusableFileFallsBackToThePreviousSave)
{
    struct Case {
        const char* name;
        bool remove;
        std::string contents;
    };
    const Case cases[] = {
        {"empty", false, ""},
        {"truncated", false, "{\n    \"level\": {\n        \"int\": 2"},
        {"garbage", false, "\x89PNG\r\n\x1a\n garbage"},
        {"not an object", false, "[1, 2, 3]"},
        {"missing", true, ""},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        fs::remove(dir.path / "prefs.json.bak");
        {
            // Leaves 2 in prefs.json and 1 in the backup, so reading 1 later proves that the
            // backup answered.
            PrefsStore store(file);
            store.SetInt("level", 1);
            ASSERT_TRUE(store.Save());
            store.SetInt("level", 2);
            ASSERT_TRUE(store.Save());
        }
        if (c.remove)
            fs::remove(file);
        else
            WriteText(file, c.contents);

        // Must exist before the store, because the warning comes while the constructor reads the
        // file.
        LogCapture log;
        PrefsStore recovered(file);
        EXPECT_EQ(recovered.GetInt("level"), 1) << c.name;
        EXPECT_EQ(log.Count(LogType::Warning), 1) << c.name;

        // The next save must not push the good backup out with the bad file.
        recovered.SetInt("level", 3);
        ASSERT_TRUE(recovered.Save());
        EXPECT_EQ(PrefsStore(file).GetInt("level"), 3) << c.name;
        // Still 1: the unusable file was replaced by the save of 3 without becoming the backup.
        EXPECT_EQ(PrefsStore(recovered.BackupFile()).GetInt("level"), 1) << c.name;
    }
}

TEST_F(PrefsStoreTest, BothFilesUnusableStartsEmptyWithAnError)
{
    // One file is cut off and the other empty, so neither parses and there is nothing to fall back
    // on. That is an error, where a usable backup gives only a warning.
    WriteText(file, "{");
    WriteText(dir.path / "prefs.json.bak", "");
    LogCapture log;
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(PrefsStoreTest, MalformedEntriesAreSkippedAndTheRestKept)
{
    // The JSON itself is valid, so entries are judged one by one. Six fail: text where an int
    // belongs, a value without a type, 1e300 beyond float, 4294967296 (2^32) beyond a 32-bit int,
    // two types at once, and an unknown type.
    WriteText(file, R"({"good": {"int": 4}, "text": {"int": "4"}, "bare": 5, "huge": {"float": 1e300},
                        "wide": {"int": 4294967296}, "two": {"int": 1, "float": 2}, "odd": {"double": 1},
                        "name": {"string": "兜"}})");
    LogCapture log;
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("good"), 4);
    EXPECT_EQ(store.GetString("name"), "兜");
    for (const char* key : {"text", "bare", "huge", "wide", "two", "odd"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(log.Count(LogType::Warning), 6);
}

// Files that parse but hold an entry the game cannot use: the good backup must answer, and
// survive the next save.
TEST_F(PrefsStoreTest, DamagedEntriesAreReadFromTheBackupWhichTheNextSaveKeeps)
{
    // None of these gives a usable levelIndex: wrong type, no type, out of int range, an empty
    // entry, a file that is not an object, and an object with no entries.
    const char* damaged[] = {
        R"({"levelIndex": {"string": "57"}})", R"({"levelIndex": 57})", R"({"levelIndex": {"int": 1e12}})",
        R"({"levelIndex": {}})", "57", "{}",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WriteText(file, text);
        WriteText(dir.path / "prefs.json.bak", R"({"levelIndex": {"int": 57}, "saveData": {"string": "old"}})");
        LogCapture log;
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("levelIndex"), 57);
        // Messages of every type are searched, since only the mention of the backup matters here.
        bool toldOfTheBackup = false;
        for (const auto& [type, message] : log.entries)
            toldOfTheBackup = toldOfTheBackup || message.find("backup") != std::string::npos;
        EXPECT_TRUE(toldOfTheBackup);
        // Changes another key, so the 57 found in the file after saving can only have been carried
        // over from the backup.
        store.SetString("saveData", "new");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefsStore(file).GetInt("levelIndex"), 57);
        EXPECT_EQ(PrefsStore(store.BackupFile()).GetInt("levelIndex"), 57);
        EXPECT_EQ(PrefsStore(store.BackupFile()).GetString("saveData"), "old") << "the backup is the good file";
        // Once read back good, the saved file is the next backup.
        store.SetString("saveData", "newer");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefsStore(store.BackupFile()).GetString("saveData"), "new");
    }
}

TEST_F(PrefsStoreTest, ASaveCutOffBetweenItsRenamesIsRecoveredAndStrayEntriesNeverBlockSaving)
{
    const fs::path temp = dir.path / "prefs.json.tmp";
    const fs::path backup = dir.path / "prefs.json.bak";
    const fs::path outside = dir.path / "outside.txt";
    const struct {
        const char* what;
        std::function<void()> leave;  // after a save of level 1, then of level 2; a third save holds 3
        int level;                    // read at the next start
        const char* keptAside = "";   // what was in the way, found again under this name
    } cases[] = {
        {"killed after prefs.json became the backup",
         [&] {
             // The state between the two renames of a save: the backup holds 2 and the temporary
             // file a complete 3. The newer values are whole, so the next start reads 3.
             fs::rename(file, backup);
             WriteText(temp, Engine::PrefsFile::Format({{"level", 3}}));
         },
         3},
        {"the same, but the temporary file torn",
         [&] {
             // Here the temporary file does not parse, so the start falls back to the 2 in the
             // backup.
             fs::rename(file, backup);
             WriteText(temp, "{\n    \"level\": {\n");
         },
         2},
        {"a folder at the temporary file",
         [&] {
             // A folder with contents cannot be removed or replaced as a plain file could. The
             // save has to move it aside, and the inner file shows that its contents came along.
             fs::create_directories(temp / "inner");
             WriteText(temp / "inner" / "x", "x");
         },
         2, "prefs.json.tmp.moved-1/inner/x"},
        {"a folder at the backup",
         [&] {
             // The backup file must go first, as create_directories fails where a regular file has
             // the name.
             fs::remove(backup);
             fs::create_directories(backup / "inner");
         },
         2, "prefs.json.bak.moved-1/inner"},
        {"a link at the temporary file", [&] { fs::create_symlink(outside, temp); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, including folders moved aside, whose names would
        // otherwise already be taken. A link is removed itself, not its target.
        for (const auto& entry : fs::directory_iterator(dir.path)) fs::remove_all(entry.path());
        WriteText(outside, "not ours");
        // After both saves the file holds 2 and the backup 1, which is where each leave function
        // starts.
        for (int level : {1, 2}) {
            PrefsStore store(file);
            store.SetInt("level", level);
            ASSERT_TRUE(store.Save());
        }
        c.leave();
        LogCapture log;
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("level"), c.level);
        store.SetInt("level", 9);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PrefsStore(file).GetInt("level"), 9);
        // The backup may be absent, but it must not still be the folder that was put in its place.
        EXPECT_TRUE(fs::is_regular_file(backup) || !fs::exists(backup));
        EXPECT_EQ(ReadText(outside), "not ours") << "a link is never written through";
        // An empty name means that the case expects nothing to be moved aside.
        if (*c.keptAside) {
            EXPECT_TRUE(fs::exists(dir.path / c.keptAside)) << "nothing in the way is deleted";
        }
        EXPECT_FALSE(log.entries.empty()) << "what was found is said";
    }
}

// A child saves two alternating states as fast as it can and is killed at a random moment;
// whatever is on disk afterwards must read back as one of the two states, whole.
TEST_F(PrefsStoreTest, KillDuringSaveLeavesOneWholeState)
{
    // Overwrites all 300 entries, so a file mixing two saves would hold values from both states.
    auto fill = [](PrefsStore& store, int state) {
        for (int i = 0; i < 100; ++i) {
            const StoredState e = StoredState::Of(state, i);
            store.SetInt(Key("i", i), e.i);
            store.SetFloat(Key("f", i), e.f);
            store.SetString(Key("s", i), e.s);
        }
    };
    // Gives 0 or 1 only if all 300 entries match that state, and -1 for a mixture or a missing
    // entry. The default -1 for numbers matches no stored value, so a lost key cannot pass.
    auto stateOf = [](const PrefsStore& store) {
        for (int state : {0, 1}) {
            bool all = true;
            for (int i = 0; i < 100 && all; ++i) {
                const StoredState e = StoredState::Of(state, i);
                all = store.GetInt(Key("i", i), -1) == e.i && store.GetFloat(Key("f", i), -1.0f) == e.f &&
                      store.GetString(Key("s", i)) == e.s;
            }
            if (all) return state;
        }
        return -1;
    };
    // Kills are spread over about three saves, however fast this machine (or sanitizer) is.
    const auto started = std::chrono::steady_clock::now();
    {
        PrefsStore initial(file);
        fill(initial, 0);
        ASSERT_TRUE(initial.Save());
    }
    // Times one load, fill and save to scale the delays. If that takes 2000 microseconds, kills
    // fall between 0 and 6100 after the child is ready; the extra 100 keeps some spread when the
    // measured time is tiny.
    const auto saveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int64_t> delayMicros(0, 3 * saveMicros + 100);
    int seen[2] = {0, 0};
    for (int round = 0; round < 200; ++round) {
        // The child reports through this pipe that it has loaded the file, so that the delay does
        // not include process start.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block; only the kill ends it. If it returned, it would run
        // the rest of the test and remove the temporary folder that the parent still uses.
        if (child == 0) {
            PrefsStore store(file);
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1); // loaded: the saving starts now
            // Starts with the state that is not on disk, so that the very first save already
            // changes every entry.
            for (int state = stateOf(store) == 0 ? 1 : 0;; state = 1 - state) {
                fill(store, state);
                store.Save();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the child has loaded. The parent's write end is closed by now, so a child
        // that died early gives 0 here instead of leaving the read waiting forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure it has stopped writing before the files are read.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Death by signal shows that the child was still running its loop and had not ended by
        // itself.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        LogCapture quiet;
        PrefsStore store(file);
        const int state = stateOf(store);
        ASSERT_NE(state, -1) << "round " << round << ": torn state\n" << ReadText(file).substr(0, 200);
        ++seen[state];
    }
    // Both states must turn up over the 200 rounds; otherwise the saves under test never replaced
    // the first one.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST(PlayerPrefs, StoresInPrefsJsonInTheDataFolder)
{
    TempDir dir;
    // Comes before the first PlayerPrefs call, so that the values land in the temporary folder.
    Engine::Paths::SetDataDir(dir.path);
    Engine::PlayerPrefs::SetInt("levelIndex", 12);
    Engine::PlayerPrefs::SetString("saveData", "{}");
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    PrefsStore onDisk(dir.path / "prefs.json");
    EXPECT_EQ(onDisk.GetInt("levelIndex"), 12);
    EXPECT_EQ(onDisk.GetString("saveData"), "{}");
    // These values are reached through static calls and would otherwise outlive this test.
    Engine::PlayerPrefs::DeleteAll();
}
