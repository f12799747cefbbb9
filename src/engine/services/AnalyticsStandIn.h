#pragma once
// The analytics SDK on a desktop: events and user properties appended as JSON lines to a file in
// the data folder ("analytics.jsonl"). Like the phone SDK it must first check its dependencies;
// the check (the file can be made and opened) runs on a worker, and its result is picked up on
// the main thread by PollDependencyCheck, so nothing but the caller's flags ever changes on
// completion. Nothing leaves the machine.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Services {

class JsonLinesFile;

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class AnalyticsStandIn {
public:
    enum class DependencyStatus { Available, Unavailable };

    // The SDK's own names for the standard events and parameters.
    static constexpr std::string_view EventAppOpen = "app_open";
    static constexpr std::string_view EventLevelStart = "level_start";
    static constexpr std::string_view EventLevelEnd = "level_end";
    static constexpr std::string_view ParameterLevelName = "level_name";
    static constexpr std::string_view ParameterIndex = "index";

    // The file the reports go to in a data folder.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    explicit AnalyticsStandIn(std::filesystem::path file);
    ~AnalyticsStandIn();
    AnalyticsStandIn(const AnalyticsStandIn&) = delete;
    AnalyticsStandIn& operator=(const AnalyticsStandIn&) = delete;

    void CheckDependenciesAsync();
    // The check's result once, on the first poll after it finished (a failure is logged then);
    // nothing before and after.
    std::optional<DependencyStatus> PollDependencyCheck();

    // Refused (false) until the check found the dependencies available.
    bool LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);
    bool SetUserProperty(std::string_view key, std::string_view value);

private:
    std::unique_ptr<JsonLinesFile> file;
    struct CheckResult {
        DependencyStatus status;
        std::string error;
    };
    std::future<CheckResult> check;
    bool available = false;
};

} // namespace Engine::Services
