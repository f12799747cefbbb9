#pragma once
// How the desktop ad SDK behaves: how long loads take, how many fail, how long ads run. Tests set
// it directly; a desktop user sets SD_AD_* environment variables (README).

#include <string>

namespace Engine::Services {

struct AdSdkSettings {
    float loadSeconds = 1.5f;         // SD_AD_LOAD_SECONDS: time a load takes to complete
    int failedLoads = 0;              // SD_AD_FAILED_LOADS: the first N loads of each ad kind fail
    bool failDisplay = false;         // SD_AD_FAIL_DISPLAY=1: every show fails to display
    float closeAfterSeconds = 3.0f;   // SD_AD_CLOSE_AFTER: an interstitial's close control appears then
    float rewardSeconds = 5.0f;       // SD_AD_REWARD_SECONDS: a rewarded ad's countdown
    bool loseHiddenCallback = false;  // SD_AD_LOSE_HIDDEN=1: a closed ad never reports it (a known SDK fault)
    std::string countryCode = "US";   // SD_AD_COUNTRY
    double interstitialRevenue = 0.012;  // paid per impression, in USD
    double rewardedRevenue = 0.025;
    double bannerRevenue = 0.0004;

    // The defaults above with the environment's values over them; a bad value is logged and ignored.
    static AdSdkSettings FromEnvironment();
};

}  // namespace Engine::Services
