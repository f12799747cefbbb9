#pragma once
// A key-value store (int, float, string) kept in one file, with the previous save kept beside it
// as "<file>.bak". Reads fall back to the backup when the file is missing, unreadable or corrupt,
// so a crash during a save never costs more than that save.

#include "engine/core/PrefsFile.h"

#include <filesystem>
#include <string>

namespace Engine {

class PrefsStore {
public:
    // Loads file at once; a missing file gives an empty store.
    explicit PrefsStore(std::filesystem::path file);

    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Non-finite values have no text form; they are refused with a warning.
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the whole store durably. False (and logged) when it could not be written.
    bool Save();

    const std::filesystem::path& File() const { return file; }
    std::filesystem::path BackupFile() const;

private:
    template <class T> T Get(const std::string& key, T defaultValue) const;
    void Load();

    std::filesystem::path file;
    PrefMap values;
    // Only a file known to be good may replace the backup; a corrupt one must not push out the
    // copy we recovered from.
    bool fileIsGood = false;
};

} // namespace Engine
