#pragma once
// The game's preference store: one file, "prefs.json" in the player's data folder, loaded at
// first use. Changes stay in memory until Save.

#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk at once (atomic, durable, previous file kept as backup).
    static bool Save();
    // Saves that failed since the start (a run that could not keep progress must say so).
    static int FailedSaves();
};

} // namespace Engine
