/*
 * Maps POSIX locale strings to SystemLanguage values and those to names. LanguageFromEnvironment
 * picks the variable to use and passes it to LanguageFromLocale, which strips the encoding, lowers
 * the case and splits the language from its subtags. Chinese goes on to ChineseVariant, since its
 * script depends on those subtags; other languages are looked up in a table by code alone.
 */
#include "engine/core/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Engine {

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF,
    // which bytes above 127 can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

SystemLanguage ChineseVariant(std::string_view rest)
{
    // rest: the subtags after "zh", lower case, each preceded by '_' or '-'.
    if (rest.find("hant") != std::string_view::npos) return SystemLanguage::ChineseTraditional;
    // Scripts are tested before regions, so an explicit script wins: "-hans-hk" is Simplified
    // although "hk" alone means Traditional.
    if (rest.find("hans") != std::string_view::npos) return SystemLanguage::ChineseSimplified;
    for (std::string_view region : {"tw", "hk", "mo"}) {
        // The region must be the last subtag. Size 3 covers the separator and two letters, as in
        // "_tw", and keeps size() - 2 from wrapping on an empty rest.
        if (rest.size() >= 3 && rest.substr(rest.size() - 2) == region) return SystemLanguage::ChineseTraditional;
    }
    for (std::string_view region : {"cn", "sg", "my"}) {
        if (rest.size() >= 3 && rest.substr(rest.size() - 2) == region) return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
}

} // namespace

SystemLanguage LanguageFromLocale(std::string_view locale)
{
    // Drop the encoding and modifier: "zh_TW.UTF-8@radical" -> "zh_TW".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Language and rest below are views into this string, so it has to stay alive and unchanged
    // while they are used.
    const std::string tag = Lower(locale);
    if (tag == "c" || tag == "posix") return SystemLanguage::English;
    const size_t split = tag.find_first_of("_-");
    const std::string_view language = std::string_view(tag).substr(0, split);
    // With no separator, split is npos: the substr above then takes the whole tag, but here it
    // would throw, hence the test. "zh_tw" gives "zh" and "_tw".
    const std::string_view rest = split == std::string::npos ? std::string_view() : std::string_view(tag).substr(split);

    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Entry table[] = {
        {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
    };
    if (language == "zh") return ChineseVariant(rest);
    for (const Entry& e : table) {
        if (language == e.code) return e.language;
    }
    // An empty locale also ends here, as its empty language matches no code.
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty variable settles it, even if its language turns out Unknown; later
        // ones are not tried.
        if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

std::string_view LanguageName(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Unknown:
        // Leaves the switch for the final return, which also covers a value outside the
        // enumerators.
        break;
    }
    return "Unknown";
}

} // namespace Engine
