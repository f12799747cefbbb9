/*
 * Turns the settings record into JSON text and back, with one field list behind both directions.
 */
#include "hypercasual/SystemServiceSaveData.h"

#include "engine/core/JsonRecord.h"

namespace Morvek::HyperCasual {

// A field added to the struct must be listed here too, or it is not stored.
SD_JSON_RECORD(SystemServiceSaveData, totalPlayTime, vibrationEnabled, soundEnabled, testGroupAssigned, reviewRequested,
               testGroupValues, urpDpi, msaa, shadowCascadeEnabled, firstOpenTime, userData, prevFps, prevUrpDpi,
               prevMsaa, prevShadowCascadeEnabled, dFpsPerReso)

std::string SaveDataToJson(const SystemServiceSaveData& record) { return Engine::ToJson(record); }

bool SaveDataFromJson(const std::string& text, SystemServiceSaveData& record, std::string& error)
{
    return Engine::FromJson(text, record, &error);
}

} // namespace Morvek::HyperCasual
