#pragma once
// The install-attribution SDK on a desktop: tracked events and ad revenue are appended as JSON
// lines to "attribution.jsonl" in the data folder. A desktop install has no campaign behind it,
// so the attribution delivered after start says "organic". The advertising id is a random id
// kept in the preference store, never anything read from the hardware. Nothing leaves the machine.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Services {

class JsonLinesFile;

struct AttributionData {
    std::string adid;
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;
    std::string fbInstallReferrer;
};

struct AttributionConfig {
    std::string appToken;
    bool production = true;
    bool costDataRequested = true;
    std::function<void(const AttributionData&)> onAttributionChanged;
};

class AttributionStandIn {
public:
    // The preference key of the advertising id.
    static constexpr const char* AdvertisingIdKey = "Engine.Services.AdvertisingId";
    static constexpr std::string_view RevenueSourceMediation = "mediation";

    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    explicit AttributionStandIn(std::filesystem::path file);
    ~AttributionStandIn();
    AttributionStandIn(const AttributionStandIn&) = delete;
    AttributionStandIn& operator=(const AttributionStandIn&) = delete;

    void Start(AttributionConfig config);
    // Delivers what arrived since the last poll: the attribution, once, on the first poll after
    // Start. Main thread.
    void Poll();

    void TrackEvent(std::string_view token, const std::vector<std::pair<std::string, std::string>>& callbackParameters,
                    std::optional<double> revenue = std::nullopt, std::string_view currency = {});
    void TrackAdRevenue(std::string_view source, double revenue, std::string_view currency, std::string_view network,
                        std::string_view adUnit, std::string_view placement);
    // Made on first use and stored in the preference store (saved with its next save).
    std::string AdvertisingId();
    void CheckForNewAttStatus();

    // A random id in the form of a version-4 UUID.
    static std::string NewRandomId();

private:
    std::unique_ptr<JsonLinesFile> file;
    AttributionConfig config;
    bool started = false;
    bool attributionDelivered = false;
};

} // namespace Engine::Services
