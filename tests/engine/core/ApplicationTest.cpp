/*
 * Checks the application's static facts and events, the parsing of its build number, and the
 * choice of a language from locale names and environment variables. Application state lives for
 * the whole process, so a value set in one test is still there in the next, and the defaults can
 * be checked only before anything changes them. Event tests subscribe, trigger, unsubscribe by
 * token and trigger again to show that the handler is gone. The environment test puts back the
 * variables it changes.
 */
#include "engine/core/Application.h"

#include "TempDir.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace Engine;

TEST(Application, HeadlessDefaultsThenPlatformFacts)
{
    // These checks need untouched state, so they come before the setters below and would fail
    // after another test that changed the display.
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::screenWidth(), 1280);
    EXPECT_EQ(Application::screenHeight(), 720);
    EXPECT_EQ(Application::screenDpi(), 96.0f);
    EXPECT_EQ(Application::refreshRate().value(), 60.0);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(Application::platformFamily(), "Linux");

    Application::SetDisplay(1080, 2340, 400.0f, {60000, 1001});
    EXPECT_EQ(Application::screenWidth(), 1080);
    EXPECT_EQ(Application::screenDpi(), 400.0f);
    // 60000/1001 is about 59.94; adding 0.5 and cutting the fraction gives 60.
    EXPECT_EQ(static_cast<int>(Application::refreshRate().value() + 0.5), 60);
    // A zero denominator yields a rate of 0 instead of a division by zero.
    EXPECT_EQ((RefreshRate{60, 0}).value(), 0.0);

    std::vector<std::tuple<int, int, bool>> changes;
    const int token =
        Application::resolutionChanged().Subscribe([&](int w, int h, bool full) { changes.emplace_back(w, h, full); });
    Application::SetResolution(676, 1464, true);
    Application::resolutionChanged().Unsubscribe(token);
    // Runs after the unsubscribe, so it changes the size but adds no entry to the list. It also
    // brings back the default width and height for later tests.
    Application::SetResolution(1280, 720, false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_tuple(676, 1464, true));
    EXPECT_EQ(Application::screenWidth(), 1280);
    EXPECT_FALSE(Application::fullScreen());

    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // The version is the project's, as the top-level CMakeLists.txt declares it.
    std::ifstream lists(std::string(SD_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(lists)), std::istreambuf_iterator<char>());
    // The trailing space ends the version, so a shorter one such as 1.2 cannot match a declared
    // 1.2.3.
    const std::string declared = "project(StrokeDuel VERSION " + std::string(Application::version()) + " ";
    EXPECT_NE(text.find(declared), std::string::npos) << Application::version();
}

TEST(Application, FocusAndLowMemoryNotifySubscribers)
{
    std::vector<bool> focus;
    const int token = Application::focusChanged().Subscribe([&](bool f) { focus.push_back(f); });
    // Focus starts out true, so this is a real change and the first entry in the list.
    Application::SetFocused(false);
    Application::SetFocused(false); // no change, no call
    Application::SetFocused(true);
    Application::focusChanged().Unsubscribe(token);
    // No handler is left for these two changes; the last one leaves the application focused, as it
    // was at the start.
    Application::SetFocused(false);
    Application::SetFocused(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    int calls = 0;
    // Declared before Subscribe so that the handler can capture it by reference; it holds the real
    // token by the time Emit calls the handler.
    int second = 0;
    // A handler that unsubscribes itself while being called must not disturb the others.
    second = Application::lowMemory().Subscribe([&] {
        ++calls;
        Application::lowMemory().Unsubscribe(second);
    });
    // Adds ten where the other handler adds one, so the total shows how often each was called.
    const int third = Application::lowMemory().Subscribe([&] { calls += 10; });
    Application::lowMemory().Emit();
    Application::lowMemory().Emit();
    Application::lowMemory().Unsubscribe(third);
    // The first Emit adds 1 and 10; the second reaches only the remaining handler and adds 10,
    // giving 21.
    EXPECT_EQ(calls, 21);
}

TEST(Application, BuildNumberComesFromTheTextAsset)
{
    struct Case {
        const char* text;
        int number;
    };
    // Space around the number is ignored, but the rest has to be a number in full: "12abc" gives
    // 0, not 12. A value too large for int also gives 0, and a minus sign is accepted.
    const Case cases[] = {{"123", 123}, {" 42\r\n", 42},    {"", 0},   {"abc", 0},
                          {"12abc", 0}, {"99999999999", 0}, {"-5", -5}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseBuildNumber(c.text), c.number) << c.text;

    TempDir assets;
    std::filesystem::create_directories(assets.path / "Morvek");
    // The line break at the end checks that the trimming also works on text read from a file.
    std::ofstream(assets.path / "Morvek" / "buildVersion.txt") << "317\n";
    Paths::SetAssetRoot(assets.path);
    EXPECT_EQ(Application::buildNumber(), 317);
    EXPECT_EQ(Application::streamingAssetsPath(), assets.path);
}

TEST(SystemLanguage, FromLocaleNames)
{
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // For Chinese the script tag wins over the region, so zh-Hant-CN is traditional although CN
    // alone means simplified. With neither, the plain Chinese value is kept. Letter case, encoding
    // and an @ suffix do not matter. C and POSIX count as English, while an unlisted language or
    // an empty name is Unknown.
    const Case cases[] = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"ZH_tw", SystemLanguage::ChineseTraditional},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"sw_KE", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageName(LanguageFromLocale(c.locale)), LanguageName(c.language)) << c.locale;
}

TEST(SystemLanguage, EnvironmentPrecedence)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage language;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty variable is passed over like
    // an unset one, so the second case falls through to French. With none set the answer is
    // English, unlike the Unknown that an empty locale name gives.
    const Case cases[] = {
        {"ja_JP.UTF-8", "fr_FR", "de_DE", SystemLanguage::Japanese},
        {"", "fr_FR", "de_DE", SystemLanguage::French},
        {nullptr, nullptr, "zh_TW", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // An optional keeps unset apart from set but empty, so each variable can be put back as it
    // was.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        // Copies the text, since the pointer from getenv may not stay valid once setenv changes
        // the variable.
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i) {
            // A null entry means the variable must be absent, so one left over from the previous
            // case or the shell is removed.
            if (values[i])
                ::setenv(names[i], values[i], 1);
            else
                ::unsetenv(names[i]);
        }
        // EXPECT carries on after a failure, so the variables are still restored below.
        EXPECT_EQ(LanguageName(LanguageFromEnvironment()), LanguageName(c.language));
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            ::setenv(names[i], saved[i]->c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}
