/*
 * Forwards static calls to a single PrefsStore shared by the whole process and built by whichever
 * call comes first. Only Save does more: it also counts failures.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/Paths.h"
#include "engine/core/PrefsStore.h"

namespace Engine {

namespace {

// Created on first use, so that a data folder given on the command line is already in force.
PrefsStore& Store()
{
    // The path is fixed when this line first runs; a later SetDataDir does not move the store.
    static PrefsStore store(Paths::DataDir() / "prefs.json");
    return store;
}

int failedSaves = 0;

} // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save()
{
    const bool saved = Store().Save();
    // Never reset, so a later successful save does not hide an earlier failure from FailedSaves.
    if (!saved) ++failedSaves;
    return saved;
}
int PlayerPrefs::FailedSaves() { return failedSaves; }

} // namespace Engine
