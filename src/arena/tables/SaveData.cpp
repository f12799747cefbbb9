/*
 * Holds the names of equipped and unlocked items and keeps them as one JSON string in the player
 * preferences. Load and Store use the same key, and Store replaces the whole record.
 */
#include "arena/tables/SaveData.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

#include <algorithm>

SD_JSON_RECORD(SaveData, usingSwordName, usingBladeMaterialName, usingHelmetName, unlockedSwordNames,
               unlockedBladeMaterialNames, unlockedHelmetNames)

void SaveData::EquipSword(const std::string& swordName, const std::string& bladeMaterialName)
{
    // An empty name keeps the current choice, so sword and blade material can be changed
    // separately.
    if (!swordName.empty()) usingSwordName = swordName;
    if (!bladeMaterialName.empty()) usingBladeMaterialName = bladeMaterialName;
}

void SaveData::Unlock(std::vector<std::string>& list, const std::string& name)
{
    // Keeps the list free of duplicates and in the order of unlocking.
    if (!Contains(list, name)) list.push_back(name);
}

bool SaveData::Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

SaveData SaveDataStore::Load()
{
    SaveData data;
    std::string text = Engine::PlayerPrefs::GetString(Key, "");
    if (text.empty()) return data;
    Engine::Log::Info("[SaveData]\n" + text);
    std::string error;
    if (!Engine::FromJson(text, data, &error)) {
        Engine::Log::Error("SaveData : can't parse saved progress, starting from defaults: " + error);
        // Returns a new object because the failed parse may already have filled part of data.
        return SaveData();
    }
    return data;
}

void SaveDataStore::Store(const SaveData& data) { Engine::PlayerPrefs::SetString(Key, Engine::ToJson(data, true)); }
