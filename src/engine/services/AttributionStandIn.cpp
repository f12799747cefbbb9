/*
 * Records attribution calls as JSON lines and answers with a fixed "Organic" attribution. Start
 * stores the config, opens the file and writes the first line; a later Poll hands the attribution
 * to the config's callback, once per instance. The advertising id is made on first need and kept
 * in PlayerPrefs, so later calls return the same one.
 */
#include "engine/services/AttributionStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/services/JsonLinesFile.h"

#include <random>

namespace Engine::Services {

std::filesystem::path AttributionStandIn::FileIn(const std::filesystem::path& dataDir)
{
    return dataDir / "attribution.jsonl";
}

AttributionStandIn::AttributionStandIn(std::filesystem::path path)
    : file(std::make_unique<JsonLinesFile>(std::move(path)))
{
}

// Defined here, where JsonLinesFile is complete, because the unique_ptr has to delete it.
AttributionStandIn::~AttributionStandIn() = default;

void AttributionStandIn::Start(AttributionConfig startConfig)
{
    config = std::move(startConfig);
    std::string error;
    if (!file->Open(error)) Log::Error(error);
    // Set even when the file could not be opened: the failure is logged, and Poll still delivers
    // the attribution.
    started = true;
    file->Append({{"start",
                   {{"app_token", config.appToken},
                    {"environment", config.production ? "production" : "sandbox"},
                    {"cost_data", config.costDataRequested}}}});
}

void AttributionStandIn::Poll()
{
    if (!started || attributionDelivered) return;
    // Set before the callback runs, so a callback that polls again gets no second delivery. It is
    // also set when no callback was given.
    attributionDelivered = true;
    AttributionData data;
    data.adid = AdvertisingId();
    data.network = "Organic";
    data.trackerName = "Organic";
    if (config.onAttributionChanged) config.onAttributionChanged(data);
}

void AttributionStandIn::TrackEvent(std::string_view token,
                                    const std::vector<std::pair<std::string, std::string>>& callbackParameters,
                                    std::optional<double> revenue, std::string_view currency)
{
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : callbackParameters)
        parameters[name] = value;
    nlohmann::ordered_json line = {{"event_token", token}, {"callback_parameters", std::move(parameters)}};
    // The key is left out when there is no revenue, and currency is then ignored. A revenue of 0
    // is still written, because the test is for presence, not value.
    if (revenue) line["revenue"] = {{"amount", *revenue}, {"currency", currency}};
    file->Append(line);
}

void AttributionStandIn::TrackAdRevenue(std::string_view source, double revenue, std::string_view currency,
                                        std::string_view network, std::string_view adUnit, std::string_view placement)
{
    file->Append({{"ad_revenue",
                   {{"source", source},
                    {"revenue", revenue},
                    {"currency", currency},
                    {"network", network},
                    {"ad_unit", adUnit},
                    {"placement", placement}}}});
}

std::string AttributionStandIn::AdvertisingId()
{
    std::string id = PlayerPrefs::GetString(AdvertisingIdKey);
    // An empty string counts as no id yet, so a new one is made and stored.
    if (id.empty()) {
        id = NewRandomId();
        PlayerPrefs::SetString(AdvertisingIdKey, id);
    }
    return id;
}

void AttributionStandIn::CheckForNewAttStatus() { file->Append({{"att_status_checked", true}}); }

std::string AttributionStandIn::NewRandomId()
{
    // Not the engine's generator: that one is seeded for reproducible runs, and two installs
    // must not share an id.
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    // The layout of a random (version 4) UUID: the 4 and the hyphens stay as they are, and the x
    // and y places are filled in.
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : id) {
        if (c != 'x' && c != 'y') continue;
        // An x takes any hex digit. A y must be 8, 9, a or b, the variant digit of a UUID: a draw
        // of 13 gives 8 + 13 % 4 = 9. As 16 divides evenly by 4, the four are equally likely.
        const int value = c == 'x' ? nibble(device) : 8 + nibble(device) % 4;
        c = "0123456789abcdef"[value];
    }
    return id;
}

} // namespace Engine::Services
