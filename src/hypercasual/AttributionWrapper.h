#pragma once
// The app's adapter to the install-attribution SDK: forwards analytics events and ad revenue,
// and keeps the attribution the SDK reports (where this install came from).

#include "hypercasual/Analytics.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Services {
class AttributionStandIn;
struct AttributionData;
} // namespace Engine::Services

namespace Morvek::HyperCasual {

class AdKeys;

class AttributionWrapper {
public:
    struct AttributionInfo {
        std::string AdId;
        std::string Network;
        std::string AdGroup;
        std::string Campaign;
        std::string Creative;
        std::string ClickLabel;
        std::string TrackerName;
        std::string TrackerToken;
        std::string CostType;
        std::optional<double> CostAmount;
        std::string CostCurrency;
        std::string FbInstallReferrer;

        explicit AttributionInfo(const Engine::Services::AttributionData& data);
        // "[AttributeionInfo]" and one tab-indented line per field.
        std::string ToString() const;
    };

    explicit AttributionWrapper(std::unique_ptr<Engine::Services::AttributionStandIn> sdk);
    ~AttributionWrapper();
    AttributionWrapper(const AttributionWrapper&) = delete;
    AttributionWrapper& operator=(const AttributionWrapper&) = delete;

    // Takes the app's keys (its tokens) and starts the SDK.
    void ManualStart();
    // Engagement timer, and the SDK's deliveries.
    void ManualUpdate(float deltaTime);
    // The SDK's deliveries alone (the service's frame, once the test kit has handed the wrapper over).
    void PollSdk();

    void SendEvent(const Analytics::Event& event);
    void SendUserProperty(const Analytics::UserProperty& property);
    void SendMediationRevenueEvent(double revenue, std::string_view networkName, std::string_view adUnitId,
                                   std::string_view placement);
    void SendEvent(std::string_view token);
    void OnLevelStart();
    void OnLevelEnd(bool justLooped);
    void OnMediationSdkInitialized();
    void CheckNewAttStatus();

    const std::optional<AttributionInfo>& Attribution() const { return attribution; }

    float engagementEventInterval = 30.0f;

private:
    void OnAttributionChanged(const Engine::Services::AttributionData& data);

    std::unique_ptr<Engine::Services::AttributionStandIn> sdk;
    std::unique_ptr<AdKeys> adKeys;
    std::optional<AttributionInfo> attribution;
    float time = 0.0f;
};

// A double as the attribution SDK's callback values carry it: 18 decimals.
std::string AttributionFloatText(double value);

} // namespace Morvek::HyperCasual
