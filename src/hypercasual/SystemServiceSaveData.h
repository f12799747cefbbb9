#pragma once
// The app framework's settings record, stored as one JSON object under
// SystemService::SaveDataKey. Field order is the stored order.

#include <string>
#include <vector>

namespace Morvek::HyperCasual {

struct SystemServiceSaveData {
    double totalPlayTime = 0.0; // seconds of play outside ads, over every run
    bool vibrationEnabled = true;
    bool soundEnabled = true; // stored only
    bool testGroupAssigned = false;
    bool reviewRequested = false;
    std::vector<std::string> testGroupValues; // by test index, prefix + "_" + value
    float urpDpi = 0.0f;
    int msaa = 1;
    bool shadowCascadeEnabled = false;
    std::string firstOpenTime; // UTC, "YYYY-MM-DD HH:MM:SS"
    std::string userData;      // the game's own record as JSON
    // What the resolution tuner remembers of its last decision.
    float prevFps = 0.0f;
    float prevUrpDpi = 0.0f;
    int prevMsaa = 0;
    bool prevShadowCascadeEnabled = false;
    float dFpsPerReso = 0.0f;

    SystemServiceSaveData() = default;
    SystemServiceSaveData(float urpDpi, bool shadowCascadeEnabled)
        : urpDpi(urpDpi), shadowCascadeEnabled(shadowCascadeEnabled)
    {
    }

    // Repairs a loaded record: no anti-aliasing is 1 sample, no resolution the default one.
    void Verify(float defaultUrpDpi)
    {
        if (msaa == 0) msaa = 1;
        if (urpDpi == 0.0f) urpDpi = defaultUrpDpi;
    }
};

// The record as JSON text; nothing when text is not a record (why in error).
std::string SaveDataToJson(const SystemServiceSaveData& record);
bool SaveDataFromJson(const std::string& text, SystemServiceSaveData& record, std::string& error);

} // namespace Morvek::HyperCasual
