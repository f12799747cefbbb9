// The game run whole, headless, as the command line starts it: what it writes must be real.

#include "app/App.h"

#include "engine/audio/AudioFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

// Mesa's driver leaks a little at unload; the run opens a GL context for the screenshot.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

std::filesystem::path Artifacts()
{
    auto dir = std::filesystem::path(SD_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(AppRun, HeadlessRunWritesTheScreenshotAndTheSoundOfTheDuel)
{
    auto dataDir = std::filesystem::path(testing::TempDir()) / "sd-app-run";
    std::filesystem::remove_all(dataDir);
    CommandLine cl = CommandLine::Parse({"--headless", "--frames", "300", "--data-dir", dataDir.string(),
                                         "--screenshot", (Artifacts() / "app_headless_run.png").string(),
                                         "--record-audio", (Artifacts() / "app_headless_run.wav").string()});
    ASSERT_EQ(cl.error, "");
    ASSERT_EQ(App(cl).Run(), 0);

    EXPECT_GT(std::filesystem::file_size(Artifacts() / "app_headless_run.png"), 1000u);
    auto audio = Engine::DecodeAudioFile(Artifacts() / "app_headless_run.wav");
    ASSERT_TRUE(audio);
    // 300 frames at 60 virtual fps are five seconds of sound, and the duel is not silent.
    EXPECT_NEAR(static_cast<double>(audio->Frames()) / audio->sampleRate, 5.0, 0.05);
    double sum = 0;
    for (int16_t v : audio->samples) sum += static_cast<double>(v) * v;
    EXPECT_GT(std::sqrt(sum / static_cast<double>(audio->samples.size())), 300.0) << "RMS in 16-bit units";
    std::filesystem::remove_all(dataDir);
}

TEST(AppRun, AuthoringRefusesAPathOutsideTheContent)
{
    for (const char* bad : {"../x", "Levels/../../x", "/tmp/x"}) {
        CommandLine cl = CommandLine::Parse({"--headless", "--author-path", bad});
        ASSERT_EQ(cl.error, "");
        EXPECT_EQ(App(cl).Run(), 2) << bad;
    }
}
