/*
 * Translates the app's events and user properties into analytics SDK calls and follows the SDK's
 * start-up. The constructor starts the dependency check, and the polling in Initializing() later
 * ends it by settling the ready flag once. From then on the flags do not change, and SendEvent and
 * SendUserProperty drop whatever they are given unless the wrapper is ready.
 */
#include "hypercasual/AnalyticsSdkWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsStandIn.h"

namespace Morvek::HyperCasual {

using Engine::Services::AnalyticsParameter;
using Engine::Services::AnalyticsStandIn;

AnalyticsSdkWrapper::AnalyticsSdkWrapper(bool isDummy, const std::filesystem::path& file)
{
    // A dummy leaves sdk null and both flags false. Every later use of sdk sits behind one of
    // those flags, so a new method that touches it needs the same guard.
    if (isDummy) return;
    sdk = std::make_unique<AnalyticsStandIn>(file);
    initializing = true;
    sdk->CheckDependenciesAsync();
}

// Defined here because the header only forward-declares AnalyticsStandIn, and unique_ptr needs the
// complete type to delete it.
AnalyticsSdkWrapper::~AnalyticsSdkWrapper() = default;

bool AnalyticsSdkWrapper::Initializing()
{
    if (!initializing) return false;
    // An empty result means the check is still running, so the caller is told to wait and asks
    // again later.
    const std::optional<AnalyticsStandIn::DependencyStatus> status = sdk->PollDependencyCheck();
    if (!status) return true;
    const bool available = *status == AnalyticsStandIn::DependencyStatus::Available;
    const std::string line = fmt::format("AnalyticsSdkWrapper: dependency check done after {:.3f} s: {}",
                                         Engine::Time::realtimeSinceStartup(), available ? "Available" : "Unavailable");
    if (available)
        Engine::Log::Info(line);
    else
        Engine::Log::Error(line);
    // Settled before false is returned, so a caller that sees initialising end can ask Ready()
    // straight away, as Analytics::TrySend does. A failed check also ends initialising; the queue
    // then drains without the SDK.
    ready = available;
    initializing = false;
    return false;
}

bool AnalyticsSdkWrapper::Ready() { return ready; }

namespace {

// For custom events the result is a view into the event's own CustomName, so it must not be kept
// longer than the event.
std::string_view SdkEventName(const Analytics::Event& event)
{
    switch (event.Type) {
    case Analytics::EventType::AppOpen:
        return AnalyticsStandIn::EventAppOpen;
    case Analytics::EventType::LevelStart:
        return AnalyticsStandIn::EventLevelStart;
    case Analytics::EventType::LevelEnd:
        return AnalyticsStandIn::EventLevelEnd;
    case Analytics::EventType::Custom:
        break;
    }
    return event.CustomName;
}

// Name and value are chosen independently: Type decides the name, ValueType decides which one of
// the three value fields is read.
AnalyticsParameter CreateSdkParameter(const Analytics::Param& param)
{
    AnalyticsParameter parameter;
    switch (param.Type) {
    case Analytics::ParamType::LevelName:
        parameter.name = AnalyticsStandIn::ParameterLevelName;
        break;
    case Analytics::ParamType::Index:
        parameter.name = AnalyticsStandIn::ParameterIndex;
        break;
    case Analytics::ParamType::Custom:
        parameter.name = param.CustomName;
        break;
    }
    switch (param.ValueType) {
    case Analytics::ValueType::String:
        parameter.value = param.StringValue;
        break;
    case Analytics::ValueType::Float:
        parameter.value = param.FloatValue;
        break;
    case Analytics::ValueType::Int:
        parameter.value = param.IntValue;
        break;
    }
    return parameter;
}

} // namespace

void AnalyticsSdkWrapper::SendEvent(Analytics::Event& event)
{
    if (!ready) return;
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(event.Parameters.size());
    for (const Analytics::Param& param : event.Parameters)
        parameters.push_back(CreateSdkParameter(param));
    sdk->LogEvent(SdkEventName(event), parameters);
}

void AnalyticsSdkWrapper::SendUserProperty(Analytics::UserProperty& property)
{
    if (!ready) return;
    // Each pair becomes its own SDK call, whereas attribution receives all pairs in a single
    // event.
    for (const auto& [key, value] : property.Pairs)
        sdk->SetUserProperty(key, value);
}

} // namespace Morvek::HyperCasual
