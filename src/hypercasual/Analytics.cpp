/*
 * Queues usage events and hands them on in the order they were added. The AddEvent overloads, and
 * the error, revenue and session helpers built on them, all end in TrySend, which leaves the queue
 * untouched while no SDK wrapper is set or the wrapper is still initialising. Once it may send,
 * TrySend passes on the user property first and then drains the queue through Send. Setting the
 * SDK wrapper sends nothing by itself: the next AddEvent, SetUserProperty or ManualUpdate does.
 */
#include "hypercasual/Analytics.h"

#include "engine/core/Application.h"
#include "hypercasual/AttributionWrapper.h"

namespace Morvek::HyperCasual {

// Counts only bytes that begin a UTF-8 character; continuation bytes have the form 10xxxxxx and
// are passed over. The limit is therefore in characters, not bytes: 150 two-byte characters are
// cut to 99 of them, which is 198 bytes.
std::string CutAnalyticsString(std::string_view value)
{
    size_t characters = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(value[i]) & 0xC0) != 0x80;
        // The count is compared before it is raised, so the cut falls on the first byte of
        // character 100, when 99 have been counted. A text of exactly 99 characters never gets
        // here with a full count and is returned whole.
        if (startsCharacter && characters++ == Analytics::MaxStringLength) return std::string(value.substr(0, i));
    }
    return std::string(value);
}

Analytics::Param::Param(ParamType type, int64_t value) : Type(type), ValueType(ValueType::Int), IntValue(value) {}
Analytics::Param::Param(ParamType type, double value) : Type(type), ValueType(ValueType::Float), FloatValue(value) {}
// Only string values are cut; event and parameter names are stored at full length.
Analytics::Param::Param(ParamType type, std::string_view value)
    : Type(type), ValueType(ValueType::String), StringValue(CutAnalyticsString(value))
{
}
// A delegating constructor cannot initialise members as well, so the name is assigned in the body.
Analytics::Param::Param(std::string_view name, int64_t value) : Param(ParamType::Custom, value) { CustomName = name; }
Analytics::Param::Param(std::string_view name, double value) : Param(ParamType::Custom, value) { CustomName = name; }
Analytics::Param::Param(std::string_view name, std::string_view value) : Param(ParamType::Custom, value)
{
    CustomName = name;
}

Analytics::Event::Event(EventType type, std::vector<Param> parameters) : Type(type), Parameters(std::move(parameters))
{
}
Analytics::Event::Event(std::string_view customName, std::vector<Param> parameters)
    : Type(EventType::Custom), CustomName(customName), Parameters(std::move(parameters))
{
}

Analytics::Analytics(AttributionWrapper* attributionWrapper) : attributionWrapper(attributionWrapper) {}

void Analytics::SetAnalyticsSdk(IAnalyticsSdkWrapper* sdk) { analyticsSdk = sdk; }

void Analytics::AddEvent(EventType type, std::string_view customEventName, std::vector<Param> parameters)
{
    Event event(type, std::move(parameters));
    // A name passed along with a standard type is dropped, since EventName derives the name from
    // the type.
    if (type == EventType::Custom) event.CustomName = customEventName;
    eventQueue.push_back(std::move(event));
    TrySend();
}

void Analytics::AddEvent(EventType type, std::vector<Param> parameters) { AddEvent(type, {}, std::move(parameters)); }

void Analytics::AddEvent(std::string_view customEventName, std::vector<Param> parameters)
{
    AddEvent(EventType::Custom, customEventName, std::move(parameters));
}

// The message passes through the string Param constructor, so a long one is cut to 99 characters.
void Analytics::AddErrorEvent(std::string_view message) { AddEvent("mv_error", {Param("arg", message)}); }

void Analytics::AddRevenueEvent(std::string_view userPlacement, double revenue, std::string_view networkName,
                                std::string_view adUnitId, std::string_view mediationPlacement)
{
    // The queued event carries only placement and revenue. Network, ad unit and mediation
    // placement go to attribution alone, in a direct call that does not wait for the queue.
    AddEvent("mv_revenue", {Param("placement", userPlacement), Param("revenue", revenue)});
    if (attributionWrapper)
        attributionWrapper->SendMediationRevenueEvent(revenue, networkName, adUnitId, mediationPlacement);
}

void Analytics::SetUserProperty(std::vector<std::pair<std::string, std::string>> pairs)
{
    userProperty = UserProperty{std::move(pairs)};
    TrySend();
}

void Analytics::Initialize(bool firstOpen)
{
    const std::string_view version = Engine::Application::version();
    if (firstOpen) AddEvent("mv_first_open", {Param("version", version)});
    AddEvent("mv_session_start", {Param("version", version)});
}

void Analytics::TrySend()
{
    // Asking Initializing() is also what lets the SDK wrapper notice that its start-up has
    // finished, so this test has to be repeated for the queue to start moving.
    if (!analyticsSdk || analyticsSdk->Initializing()) return;
    if (userProperty && !userPropertySent) {
        if (analyticsSdk->Ready()) analyticsSdk->SendUserProperty(*userProperty);
        if (attributionWrapper) attributionWrapper->SendUserProperty(*userProperty);
        // Set even when the SDK was not ready and only attribution could get the pairs, so they
        // are not offered again.
        userPropertySent = true;
    }
    while (!eventQueue.empty()) {
        // The event is taken out before it is sent. A listener on the sent signal may add another
        // event, which re-enters TrySend; the queue then no longer holds this one, so it cannot go
        // out twice.
        Event event = std::move(eventQueue.front());
        eventQueue.pop_front();
        Send(event);
    }
}

void Analytics::Send(Event& event)
{
    if (analyticsSdk->Ready()) analyticsSdk->SendEvent(event);
    if (attributionWrapper) attributionWrapper->SendEvent(event);
    sent.Emit(event);
}

std::string Analytics::EventName(const Event& event)
{
    switch (event.Type) {
    case EventType::AppOpen:
        return "app_open";
    case EventType::LevelStart:
        return "level_start";
    case EventType::LevelEnd:
        return "level_end";
    case EventType::Custom:
        break;
    }
    return event.CustomName;
}

} // namespace Morvek::HyperCasual
