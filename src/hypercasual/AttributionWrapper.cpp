/*
 * Forwards analytics events, user properties and ad revenue to the attribution SDK and keeps the
 * latest attribution it reports. Analytics events and user properties share one generic token and
 * are told apart by their "event_name" parameter, while session start, engagement and level steps
 * have tokens of their own and carry no parameters. The tokens come from adKeys, which ManualStart
 * loads, so it should run before anything is sent. After that, regular calls to ManualUpdate or
 * PollSdk keep the SDK polled.
 */
#include "hypercasual/AttributionWrapper.h"

#include "engine/core/Log.h"
#include "engine/services/AttributionStandIn.h"
#include "hypercasual/AdKeys.h"

namespace Morvek::HyperCasual {

// Fixed notation keeps very small revenues free of exponents: 0.5 becomes "0.500000000000000000".
// The digits are those of the stored double, so 0.1 ends in 06.
std::string AttributionFloatText(double value) { return fmt::format("{:.18f}", value); }

AttributionWrapper::AttributionInfo::AttributionInfo(const Engine::Services::AttributionData& data)
    : AdId(data.adid), Network(data.network), AdGroup(data.adgroup), Campaign(data.campaign), Creative(data.creative),
      ClickLabel(data.clickLabel), TrackerName(data.trackerName), TrackerToken(data.trackerToken),
      CostType(data.costType), CostAmount(data.costAmount), CostCurrency(data.costCurrency),
      FbInstallReferrer(data.fbInstallReferrer)
{
}

std::string AttributionWrapper::AttributionInfo::ToString() const
{
    // A missing cost is printed as zero, so the log cannot tell it from a real zero; the
    // CostAmount field itself stays empty.
    return fmt::format("[AttributeionInfo]\n\tAdId: {}\n\tNetwork: {}\n\tAdGroup: {}\n\tCampaign: {}\n\tCreative: {}\n"
                       "\tClickLabel: {}\n\tTrackerName: {}\n\tTrackerToken: {}\n\tCostType: {}\n\tCostAmount: {}\n"
                       "\tCostCurrency: {}\n\tFbInstallReferrer: {}\n",
                       AdId, Network, AdGroup, Campaign, Creative, ClickLabel, TrackerName, TrackerToken, CostType,
                       CostAmount.value_or(0.0), CostCurrency, FbInstallReferrer);
}

// A default AdKeys is created at once because the sending methods dereference adKeys without a
// check, and they may be called before ManualStart.
AttributionWrapper::AttributionWrapper(std::unique_ptr<Engine::Services::AttributionStandIn> sdk)
    : sdk(std::move(sdk)), adKeys(std::make_unique<AdKeys>())
{
}

// Defined where AttributionStandIn and AdKeys are complete types, which the unique_ptr members
// need for deletion.
AttributionWrapper::~AttributionWrapper() = default;

void AttributionWrapper::ManualStart()
{
    // The keys are replaced first, since both the app token below and the session start token are
    // read from them.
    adKeys = AdKeys::Instantiate();
    sdk->Start({.appToken = adKeys->AttributionAppToken(),
                .production = true,
                .costDataRequested = true,
                .onAttributionChanged = [this](const Engine::Services::AttributionData& data) {
                    // The callback holds a plain pointer to this wrapper. Passing the owning
                    // unique_ptr around is fine, because the object itself stays at the same
                    // address.
                    OnAttributionChanged(data);
                }});
    SendEvent(adKeys->AttributionSessionStartEventToken());
}

void AttributionWrapper::ManualUpdate(float deltaTime)
{
    PollSdk();
    time += deltaTime;
    if (time >= engagementEventInterval) {
        SendEvent(adKeys->AttributionEngagementEventToken());
        // Subtracting keeps the overshoot, so the average interval does not drift: firing at 30.25
        // s leaves 0.25 s for the next round. At most one event goes out per call; a single step
        // of 70 s would send one, leave 40 s and send the next on the following call.
        time -= engagementEventInterval;
    }
}

void AttributionWrapper::PollSdk() { sdk->Poll(); }

namespace {

std::string ParameterName(const Analytics::Param& param)
{
    switch (param.Type) {
    case Analytics::ParamType::LevelName:
        return "level_name";
    case Analytics::ParamType::Index:
        return "index";
    case Analytics::ParamType::Custom:
        break;
    }
    return param.CustomName;
}

// The SDK takes parameter values as text, so numbers are converted here: integers in plain
// decimal, floats with 18 decimals.
std::string ParameterValue(const Analytics::Param& param)
{
    switch (param.ValueType) {
    case Analytics::ValueType::String:
        return param.StringValue;
    case Analytics::ValueType::Float:
        return AttributionFloatText(param.FloatValue);
    case Analytics::ValueType::Int:
        break;
    }
    return std::to_string(param.IntValue);
}

} // namespace

void AttributionWrapper::SendEvent(const Analytics::Event& event)
{
    const std::string name = Analytics::EventName(event);
    std::vector<std::pair<std::string, std::string>> parameters = {{"event_name", name},
                                                                   {"adid", sdk->AdvertisingId()}};
    for (const Analytics::Param& param : event.Parameters) {
        std::string paramName = ParameterName(param);
        // Only a custom parameter can have an empty name; it is left out, and the rest of the
        // event is still sent.
        if (paramName.empty()) continue;
        parameters.emplace_back(std::move(paramName), ParameterValue(param));
    }
    sdk->TrackEvent(adKeys->AttributionGenericEventToken(), parameters);
}

void AttributionWrapper::SendUserProperty(const Analytics::UserProperty& property)
{
    std::vector<std::pair<std::string, std::string>> parameters = {{"event_name", "user_properties"},
                                                                   {"adid", sdk->AdvertisingId()}};
    parameters.insert(parameters.end(), property.Pairs.begin(), property.Pairs.end());
    sdk->TrackEvent(adKeys->AttributionGenericEventToken(), parameters);
}

void AttributionWrapper::SendMediationRevenueEvent(double revenue, std::string_view networkName,
                                                   std::string_view adUnitId, std::string_view placement)
{
    // The currency is fixed, so callers must pass the revenue in US dollars.
    sdk->TrackAdRevenue(Engine::Services::AttributionStandIn::RevenueSourceMediation, revenue, "USD", networkName,
                        adUnitId, placement);
}

void AttributionWrapper::SendEvent(std::string_view token)
{
    // An empty token means there is no such event to report, so every token-based event is skipped
    // quietly when its key is blank.
    if (token.empty()) return;
    sdk->TrackEvent(token, {});
}

void AttributionWrapper::OnLevelStart() { SendEvent(adKeys->AttributionLevelStartEventToken()); }

void AttributionWrapper::OnLevelEnd(bool justLooped)
{
    SendEvent(adKeys->AttributionLevelEndEventToken());
    // The loop event comes in addition to the level end event, not in place of it.
    if (justLooped) SendEvent(adKeys->AttributionLevelLoopEventToken());
}

void AttributionWrapper::OnMediationSdkInitialized() { sdk->CheckForNewAttStatus(); }

void AttributionWrapper::CheckNewAttStatus()
{
    sdk->CheckForNewAttStatus();
    Engine::Log::Info("AttributionWrapper.CheckNewAttStatus()");
}

void AttributionWrapper::OnAttributionChanged(const Engine::Services::AttributionData& data)
{
    // A new report replaces the earlier one as a whole; no field is carried over.
    attribution.emplace(data);
    Engine::Log::Info(attribution->ToString());
}

} // namespace Morvek::HyperCasual
