#pragma once
// The app's keys. They are build configuration, never code: each is read from, in rising
// precedence, the shipped asset "Morvek/ad-keys.json", "ad-keys.json" in the data directory and
// an SD_AD_* environment variable (an empty variable clears the key; README lists them).

#include "hypercasual/AdKeys.h"

#include <filesystem>
#include <string>

namespace Morvek::HyperCasual {

class AdKeysValtrix final : public AdKeys {
public:
    struct Values {
        std::string mediationSdkKey;
        std::string interstitialAdUnitId;
        std::string rewardedAdUnitId;
        std::string bannerAdUnitId;
        std::string attributionAppToken;
    };

    // Reads the configuration as the header says.
    AdKeysValtrix();
    explicit AdKeysValtrix(Values values) : values(std::move(values)) {}

    // Sets the keys a JSON object names (by property name) over the given values; a file that is
    // not such an object, or a key that is not a string, is logged and left out.
    static void ReadKeysText(const std::string& text, const std::string& origin, Values& into);
    // Sets the keys whose SD_AD_* variable is set.
    static void ReadKeysEnvironment(Values& into);

    std::string MediationSdkKey() const override { return values.mediationSdkKey; }
    std::string InterstitialAdUnitId() const override { return values.interstitialAdUnitId; }
    std::string RewardedAdUnitId() const override { return values.rewardedAdUnitId; }
    std::string BannerAdUnitId() const override { return values.bannerAdUnitId; }
    std::string AttributionAppToken() const override { return values.attributionAppToken; }

private:
    Values values;
};

}  // namespace Morvek::HyperCasual
