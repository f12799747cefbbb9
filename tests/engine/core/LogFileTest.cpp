/*
 * Checks the file log with real files in a temporary folder. Most tests open a LogFile in an inner
 * scope, log through the global Log, and read the text back once the scope has closed the file.
 * Opening a file moves the earlier ones to numbered suffixes, so the order in which LogFile
 * objects are made decides which name holds which run.
 */
#include "engine/core/LogFile.h"

#include "TempDir.h"
#include "engine/core/DurableFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace fs = std::filesystem;
using Engine::Log;
using Engine::LogFile;
using Engine::LogType;

namespace {

std::string Text(const fs::path& path) { return Engine::DurableFile::Read(path).value_or("<missing>"); }

class LogFileTest : public testing::Test {
protected:
    // The print level is global, so a test that changes it would affect the ones that run after
    // it.
    void TearDown() override { Log::SetPrintLevel(LogType::Log); }
    TempDir dir;
    // Built from dir, so it must stay declared after it. The logs folder does not exist yet.
    fs::path file = dir.path / "logs" / "stroke-duel.log";
};

TEST_F(LogFileTest, EveryLineGoesToTheFileWhateverTheTerminalShows)
{
    Log::SetPrintLevel(LogType::Error);
    {
        const LogFile log(file);
        ASSERT_TRUE(log.IsOpen()) << "the folder is made";
        Log::Info("EquipSword : quiet on the terminal");
        Log::Warning("a warning");
        // The length 10 counts the null in the middle; without it the string would end after
        // "nul".
        Log::Error(std::string("nul\0inside", 10));
    }
    Log::Info("after the file closed");
    const std::string text = Text(file);
    EXPECT_NE(text.find(" EquipSword : quiet on the terminal\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" warning: a warning\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(" error: nul\0inside\n", 19)), std::string::npos) << "the whole message";
    EXPECT_EQ(text.find("after the file closed"), std::string::npos);
}

TEST_F(LogFileTest, EachRunMovesTheEarlierOnesAsideAndKeepsAFew)
{
    for (int run = 1; run <= 5; ++run) {
        const LogFile log(file, {.keep = 3});
        Log::Info(fmt::format("run {}", run));
    }
    // Newest first: the current file, then .1 (the run before) up to .3; run 1 is gone.
    const struct {
        const char* suffix;
        const char* run;
    } kept[] = {{"", "run 5"}, {".1", "run 4"}, {".2", "run 3"}, {".3", "run 2"}};
    for (const auto& k : kept) {
        const std::string text = Text(fs::path(file).concat(k.suffix));
        EXPECT_NE(text.find(k.run), std::string::npos) << k.suffix << ": " << text;
        EXPECT_EQ(text.find("run 1"), std::string::npos) << k.suffix;
    }
    EXPECT_FALSE(fs::exists(fs::path(file).concat(".4")));
}

TEST_F(LogFileTest, AFloodOfLinesIsCutIntoFilesOfTheSizeLimit)
{
    {
        const LogFile log(file, {.keep = 2, .maxBytes = 1000});
        // Each line takes at least 10 bytes, so 1000 lines make 10000 or more, far beyond the
        // three files of about 1000 that may remain.
        for (int i = 0; i < 1000; ++i)
            Log::Info(fmt::format("line {:04}", i));
    }
    uintmax_t total = 0;
    for (const char* suffix : {"", ".1", ".2"}) {
        const fs::path path = fs::path(file).concat(suffix);
        ASSERT_TRUE(fs::exists(path)) << suffix;
        EXPECT_LT(fs::file_size(path), 1000u + 100u) << "one line past the limit at most";
        total += fs::file_size(path);
    }
    EXPECT_LT(total, 3u * 1100u) << "older parts are dropped";
    EXPECT_NE(Text(file).find("line 0999"), std::string::npos) << "the newest lines are kept";
}

TEST_F(LogFileTest, ClosingWhileAnotherThreadLogsIsSafe)
{
    // The loading worker logs from its own thread; the file may close under it at the end of a run.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        while (!done) Log::Info("from the worker");
    });
    // Each pass opens and closes a file while the worker keeps logging, so its lines can arrive
    // before, during and after a close.
    for (int i = 0; i < 200; ++i) {
        const LogFile log(file, {.keep = 1});
        Log::Info("from the main thread");
    }
    // Must come before the join, since the worker loops until it sees this flag.
    done = true;
    worker.join();
    EXPECT_NE(Text(file).find("from the main thread"), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsSkipped)
{
    fs::create_directories(file); // a folder where the file should be
    const LogFile log(file, {.keep = 0});
    EXPECT_FALSE(log.IsOpen());
    Log::Info("nowhere to go, no crash");
}

} // namespace
