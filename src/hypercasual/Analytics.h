#pragma once
// The one queue all usage reporting goes through. Events wait here until the analytics SDK
// wrapper is installed and done initialising, so nothing produced during start-up is lost; then
// each goes to the SDK (when it is ready) and always to the attribution wrapper. The queue is in
// memory only.

#include "engine/core/Signal.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvek::HyperCasual {

class AttributionWrapper;
class IAnalyticsSdkWrapper;

class Analytics {
public:
    enum class EventType { AppOpen = 0, LevelStart = 1, LevelEnd = 2, Custom = 3 };
    enum class ParamType { LevelName = 0, Index = 1, Custom = 2 };
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    // Strings are cut to their first MaxStringLength characters.
    static constexpr size_t MaxStringLength = 99;

    struct Param {
        ParamType Type = ParamType::Custom;
        Analytics::ValueType ValueType = Analytics::ValueType::Int;
        std::string CustomName; // used when Type is Custom
        int64_t IntValue = 0;
        double FloatValue = 0.0;
        std::string StringValue;

        Param(ParamType type, int64_t value);
        Param(ParamType type, double value);
        Param(ParamType type, std::string_view value);
        Param(std::string_view name, int64_t value);
        Param(std::string_view name, double value);
        Param(std::string_view name, std::string_view value);
    };

    struct Event {
        EventType Type = EventType::Custom;
        std::string CustomName; // kept only for Custom events
        std::vector<Param> Parameters;

        Event(EventType type, std::vector<Param> parameters);
        Event(std::string_view customName, std::vector<Param> parameters);
    };

    struct UserProperty {
        std::vector<std::pair<std::string, std::string>> Pairs;
    };

    explicit Analytics(AttributionWrapper* attributionWrapper);

    void SetAnalyticsSdk(IAnalyticsSdkWrapper* sdk);
    void AddEvent(EventType type, std::string_view customEventName, std::vector<Param> parameters);
    void AddEvent(EventType type, std::vector<Param> parameters);
    void AddEvent(std::string_view customEventName, std::vector<Param> parameters);
    void AddErrorEvent(std::string_view message);
    void AddRevenueEvent(std::string_view userPlacement, double revenue, std::string_view networkName,
                         std::string_view adUnitId, std::string_view mediationPlacement);
    // Only the first set is ever sent; a later one replaces the pending pairs and stays unsent.
    void SetUserProperty(std::vector<std::pair<std::string, std::string>> pairs);
    // "mv_first_open" on a first start, "mv_session_start" always, each with the app "version".
    void Initialize(bool firstOpen);
    void ManualUpdate() { TrySend(); }
    void TrySend();

    size_t QueuedCount() const { return eventQueue.size(); }
    // Each event as it leaves the queue (the bot's report lists them).
    Engine::Signal<const Event&>& Sent() { return sent; }

    // "app_open", "level_start" or "level_end" for the standard types, else the custom name.
    static std::string EventName(const Event& event);

private:
    void Send(Event& event);

    std::deque<Event> eventQueue;
    std::optional<UserProperty> userProperty;
    bool userPropertySent = false;
    AttributionWrapper* attributionWrapper;
    IAnalyticsSdkWrapper* analyticsSdk = nullptr;
    Engine::Signal<const Event&> sent;
};

// The analytics SDK as the queue sees it.
class IAnalyticsSdkWrapper {
public:
    virtual ~IAnalyticsSdkWrapper() = default;
    virtual bool Initializing() = 0;
    virtual bool Ready() = 0;
    virtual void SendEvent(Analytics::Event& event) = 0;
    virtual void SendUserProperty(Analytics::UserProperty& property) = 0;
};

// A string as the sinks take it: cut to Analytics::MaxStringLength characters (code points, so
// UTF-8 is never split inside a character).
std::string CutAnalyticsString(std::string_view value);

} // namespace Morvek::HyperCasual
