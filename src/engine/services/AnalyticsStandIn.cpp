/*
 * Appends events and user properties as JSON lines once a background check has opened the file.
 * CheckDependenciesAsync starts the worker, and the caller must then poll: PollDependencyCheck
 * sets the flag that LogEvent and SetUserProperty test, so without a poll both keep refusing.
 */
#include "engine/services/AnalyticsStandIn.h"

#include "engine/core/Log.h"
#include "engine/services/JsonLinesFile.h"

namespace Engine::Services {

std::filesystem::path AnalyticsStandIn::FileIn(const std::filesystem::path& dataDir)
{
    return dataDir / "analytics.jsonl";
}

AnalyticsStandIn::AnalyticsStandIn(std::filesystem::path path) : file(std::make_unique<JsonLinesFile>(std::move(path)))
{
}

AnalyticsStandIn::~AnalyticsStandIn()
{
    // The worker holds a raw pointer to the file, which must outlive it.
    if (check.valid()) check.wait();
}

void AnalyticsStandIn::CheckDependenciesAsync()
{
    if (check.valid()) return;
    JsonLinesFile* target = file.get();
    // The worker only opens the file: the log and its subscribers belong to the main thread.
    check = std::async(std::launch::async, [target] {
        CheckResult result{DependencyStatus::Unavailable, {}};
        if (target->Open(result.error)) result.status = DependencyStatus::Available;
        return result;
    });
}

std::optional<AnalyticsStandIn::DependencyStatus> AnalyticsStandIn::PollDependencyCheck()
{
    if (!check.valid() || check.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    // get() empties the future, so later polls report nothing and a new check may be started.
    const CheckResult result = check.get();
    if (!result.error.empty()) Log::Error(result.error);
    available = result.status == DependencyStatus::Available;
    return result.status;
}

bool AnalyticsStandIn::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters)
{
    if (!available) return false;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // Each value keeps its JSON type: an int64_t 3 is written as 3, a string "3" in quotes. With a
    // repeated name the last value wins.
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    return file->Append({{"event", name}, {"parameters", std::move(values)}});
}

bool AnalyticsStandIn::SetUserProperty(std::string_view key, std::string_view value)
{
    if (!available) return false;
    return file->Append({{"user_property", key}, {"value", value}});
}

} // namespace Engine::Services
