/*
 * Fills the app's ad keys from three sources, each written over the one before, so the order of
 * the reads in the constructor is the precedence. A single table ties each key to its JSON name,
 * its environment variable and its field, and both readers walk it.
 */
#include "hypercasual/AdKeysValtrix.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Morvek::HyperCasual {

namespace {

// The member pointer lets one loop write to whichever field of Values a row names.
struct KeySlot {
    const char* property;
    const char* variable;
    std::string AdKeysValtrix::Values::*field;
};

// A key without a row here is never read; the attribution event tokens have none and keep the base
// class's empty string.
const KeySlot kSlots[] = {
    {"MediationSdkKey", "SD_AD_MEDIATION_SDK_KEY", &AdKeysValtrix::Values::mediationSdkKey},
    {"InterstitialAdUnitId", "SD_AD_INTERSTITIAL_AD_UNIT_ID", &AdKeysValtrix::Values::interstitialAdUnitId},
    {"RewardedAdUnitId", "SD_AD_REWARDED_AD_UNIT_ID", &AdKeysValtrix::Values::rewardedAdUnitId},
    {"BannerAdUnitId", "SD_AD_BANNER_AD_UNIT_ID", &AdKeysValtrix::Values::bannerAdUnitId},
    {"AttributionAppToken", "SD_AD_ATTRIBUTION_APP_TOKEN", &AdKeysValtrix::Values::attributionAppToken},
};

}  // namespace

void AdKeysValtrix::ReadKeysText(const std::string& text, const std::string& origin, Values& into)
{
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the same error branch.
    const nlohmann::json keys = nlohmann::json::parse(text, nullptr, false);
    if (!keys.is_object()) {
        Engine::Log::Error("ad keys: " + origin + " is not a JSON object; its keys are left out");
        return;
    }
    for (const KeySlot& slot : kSlots) {
        auto it = keys.find(slot.property);
        // An absent key keeps what an earlier source set, whereas an empty string in the JSON
        // overwrites it.
        if (it == keys.end()) continue;
        if (!it->is_string()) {
            Engine::Log::Error(std::string("ad keys: ") + slot.property + " in " + origin + " is not a string");
            continue;
        }
        into.*slot.field = it->get<std::string>();
    }
}

void AdKeysValtrix::ReadKeysEnvironment(Values& into)
{
    for (const KeySlot& slot : kSlots)
        if (const char* value = std::getenv(slot.variable)) into.*slot.field = value;
}

AdKeysValtrix::AdKeysValtrix()
{
    if (auto shipped = Engine::Resources::Load<Engine::TextAsset>("Morvek/ad-keys"))
        ReadKeysText(shipped->text(), "Morvek/ad-keys.json", values);
    const std::filesystem::path local = Engine::Application::persistentDataPath() / "ad-keys.json";
    // A missing local file is normal and passes without a log.
    if (std::ifstream file{local}) {
        ReadKeysText(std::string(std::istreambuf_iterator<char>(file), {}), local.string(), values);
    }
    ReadKeysEnvironment(values);
}

}  // namespace Morvek::HyperCasual
