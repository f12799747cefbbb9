#pragma once
// The player's language, from the POSIX locale. The game only needs to tell Japanese, the two
// Chinese scripts and "anything else", but names the common languages for logs and analytics.

#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Unknown,
    English,
    Japanese,
    Chinese, // no script or region given
    ChineseSimplified,
    ChineseTraditional,
    Korean,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
};

// "ja_JP.UTF-8", "zh_TW", "zh-Hant-HK", "C" ... ; Unknown for an empty or unlisted language.
SystemLanguage LanguageFromLocale(std::string_view locale);

// From LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty); English when none is.
SystemLanguage LanguageFromEnvironment();

// "Japanese", "ChineseSimplified", ...
std::string_view LanguageName(SystemLanguage language);

} // namespace Engine
