#pragma once
// The keys that identify the app to the ad mediation and attribution SDKs. The base class has
// none; the app derives one class that supplies the keys it uses (AdKeysValtrix).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morvek::HyperCasual {

class AdKeys {
public:
    virtual ~AdKeys() = default;

    // An empty string is "none".
    virtual std::string MediationSdkKey() const { return {}; }
    virtual std::string InterstitialAdUnitId() const { return {}; }
    virtual std::string RewardedAdUnitId() const { return {}; }
    virtual std::string BannerAdUnitId() const { return {}; }
    virtual std::string AttributionAppToken() const { return {}; }
    virtual std::string AttributionEngagementEventToken() const { return {}; }
    virtual std::string AttributionGenericEventToken() const { return {}; }
    virtual std::string AttributionLevelEndEventToken() const { return {}; }
    virtual std::string AttributionLevelLoopEventToken() const { return {}; }
    virtual std::string AttributionLevelStartEventToken() const { return {}; }
    virtual std::string AttributionPurchaseEventToken() const { return {}; }
    virtual std::string AttributionSessionStartEventToken() const { return {}; }

    // The app's derived classes, as its registration call lists them.
    using Factory = std::function<std::unique_ptr<AdKeys>()>;
    static std::vector<Factory>& DerivedClasses();

    // An instance of the first derived class; the base, with an error logged, when there is none.
    static std::unique_ptr<AdKeys> Instantiate();
};

}  // namespace Morvek::HyperCasual
