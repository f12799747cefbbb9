/*
 * Builds the settings from the process environment, where a set SD_AD_* variable replaces one
 * default. Numbers and flags go through separate helpers, and both leave the target as it was when
 * the variable is unset or empty.
 */
#include "engine/services/ads/AdSdkSettings.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <string>

namespace Engine::Services {

namespace {

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

template <class T>
void Read(const char* name, T& into)
{
    const char* text = Variable(name);
    if (!text) return;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod stops at the first character it cannot use, so "1.5s" leaves end on the 's' and the
    // text is refused whole.
    if (*end != '\0' || value < 0.0) {
        Log::Warning(std::string("ad SDK: ") + name + "=" + text + " is not a non-negative number; ignored");
        return;
    }
    // For an int field the cast drops the fraction: "2.7" becomes 2.
    into = static_cast<T>(value);
}

void ReadFlag(const char* name, bool& into)
{
    if (const char* text = Variable(name)) into = std::string(text) != "0";
}

}  // namespace

AdSdkSettings AdSdkSettings::FromEnvironment()
{
    AdSdkSettings s;
    Read("SD_AD_LOAD_SECONDS", s.loadSeconds);
    Read("SD_AD_FAILED_LOADS", s.failedLoads);
    ReadFlag("SD_AD_FAIL_DISPLAY", s.failDisplay);
    Read("SD_AD_CLOSE_AFTER", s.closeAfterSeconds);
    Read("SD_AD_REWARD_SECONDS", s.rewardSeconds);
    ReadFlag("SD_AD_LOSE_HIDDEN", s.loseHiddenCallback);
    if (const char* country = Variable("SD_AD_COUNTRY")) s.countryCode = country;
    return s;
}

}  // namespace Engine::Services
