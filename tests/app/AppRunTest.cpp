// The game run whole, headless, as the command line starts it: what it writes must be real.

#include "app/App.h"

#include "engine/audio/AudioFile.h"
#include "engine/core/DurableFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

// Mesa's driver leaks a little at unload; the run opens a GL context for the screenshot.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// The folder lies in the build tree and no test here removes it, so a screenshot or a recording
// can still be looked at after the run. Calling this again is harmless: create_directories accepts
// a folder that exists.
std::filesystem::path Artifacts()
{
    auto dir = std::filesystem::path(SD_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

// A folder of this run's own: other builds on the machine run the same tests at the same time.
std::filesystem::path NewDataDir(const char* name)
{
    // mkdtemp writes the chosen name over the six X's in place, so the pattern has to be a
    // writable string and holds the real path afterwards. On failure the result is an empty path,
    // which callers check before using it.
    std::string pattern = (std::filesystem::path(testing::TempDir()) / (std::string(name) + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Lines of text that are neither warnings nor errors.
std::vector<std::string> PlainLines(const std::string& text)
{
    std::vector<std::string> plain;
    std::istringstream in(text);
    // Only a prefix at the very start of a line exempts it: "x warning: y" still counts as plain,
    // and so does a blank line.
    for (std::string line; std::getline(in, line);)
        if (line.find("warning: ") != 0 && line.find("error: ") != 0) plain.push_back(line);
    return plain;
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Takes the variables away for the test's lifetime and puts them back.
class UnsetEnvironment {
public:
    explicit UnsetEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // A variable that was not set gets no entry and so stays unset afterwards. The value
            // is copied before unsetenv, because getenv's pointer need not survive that call.
            if (value) saved.emplace_back(name, value);
            ::unsetenv(name);
        }
    }
    ~UnsetEnvironment()
    {
        for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved;
};

}  // namespace

TEST(AppRun, HeadlessRunWritesTheScreenshotAndTheSoundOfTheDuel)
{
    const auto dataDir = NewDataDir("sd-app-run");
    ASSERT_FALSE(dataDir.empty());
    CommandLine cl = CommandLine::Parse({"--headless", "--frames", "300", "--data-dir", dataDir.string(),
                                         "--screenshot", (Artifacts() / "app_headless_run.png").string(),
                                         "--record-audio", (Artifacts() / "app_headless_run.wav").string()});
    ASSERT_EQ(cl.error, "");
    // Capture starts before App is built, so anything its constructor prints is held to the same
    // rule.
    testing::internal::CaptureStderr();
    const int code = App(cl).Run();
    const std::string terminal = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0);
    EXPECT_EQ(PlainLines(terminal), std::vector<std::string>{}) << "the terminal shows warnings and errors only";
    EXPECT_EQ(terminal, "") << "the shipped game, quitting mid-round, has nothing to warn about";
    // A log that can't be read becomes empty text, and the counts below then fail with a message.
    const std::string log = Engine::DurableFile::Read(dataDir / "stroke-duel.log").value_or("");
    EXPECT_GT(Count(log, "EquipSword : "), 0) << "the file has every line:\n" << log;
    EXPECT_EQ(Count(log, "app_headless_run.png"), 1) << "the screenshot is logged once:\n" << log;

    EXPECT_GT(std::filesystem::file_size(Artifacts() / "app_headless_run.png"), 1000u);
    auto audio = Engine::DecodeAudioFile(Artifacts() / "app_headless_run.wav");
    ASSERT_TRUE(audio);
    // 300 frames at 60 virtual fps are five seconds of sound, and the duel is not silent.
    EXPECT_NEAR(static_cast<double>(audio->Frames()) / audio->sampleRate, 5.0, 0.05);
    // The sum is a double because one squared sample can reach 2^30, and a few of those would
    // overflow an int.
    double sum = 0;
    for (int16_t v : audio->samples) sum += static_cast<double>(v) * v;
    // A recording without samples gives 0/0, a NaN, which fails this comparison just as silence
    // does.
    EXPECT_GT(std::sqrt(sum / static_cast<double>(audio->samples.size())), 300.0) << "RMS in 16-bit units";
    std::filesystem::remove_all(dataDir);
}

TEST(AppRun, AuthoringRefusesAPathOutsideTheContent)
{
    // One path climbs at once, one climbs after a harmless start (it reduces to ../x), and one is
    // absolute.
    for (const char* bad : {"../x", "Levels/../../x", "/tmp/x"}) {
        CommandLine cl = CommandLine::Parse({"--headless", "--author-path", bad});
        // Parsing accepts these paths; the refusal comes from Run, with exit code 2.
        ASSERT_EQ(cl.error, "");
        EXPECT_EQ(App(cl).Run(), 2) << bad;
    }
}

TEST(AppRun, AWindowWithoutADisplaySaysSoInOneLineAndOnlyHeadlessRunsOffscreen)
{
    // This must stay in scope for both runs. SDL_VIDEODRIVER goes too, since it could choose a
    // driver that needs no display.
    const UnsetEnvironment noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const auto dataDir = NewDataDir("sd-app-no-display");
    ASSERT_FALSE(dataDir.empty());
    for (const bool headless : {false, true}) {
        std::vector<std::string> args = {"--frames", "2", "--data-dir", dataDir.string()};
        if (headless) args.push_back("--headless");
        CommandLine cl = CommandLine::Parse(args);
        ASSERT_EQ(cl.error, "");
        testing::internal::CaptureStderr();
        const int code = App(cl).Run();
        const std::string terminal = testing::internal::GetCapturedStderr();
        if (headless) {
            EXPECT_EQ(code, 0) << terminal;
        } else {
            EXPECT_EQ(code, 1);
            EXPECT_EQ(Count(terminal, "\n"), 1) << terminal;
            EXPECT_NE(terminal.find("no display"), std::string::npos) << terminal;
        }
    }
    std::filesystem::remove_all(dataDir);
}
