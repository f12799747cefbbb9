#pragma once
// A key-value store (int, float, string) kept in one file, with the previous save kept beside it
// as "<file>.bak". Reads fall back to the backup when the file is missing, unreadable, corrupt or
// holds damaged entries, so a crash during a save never costs more than that save; a save cut off
// between its two renames is finished at the next start.

#include "engine/core/PrefsFile.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace Engine {

class PrefsStore {
public:
    // Loads file at once; a missing file gives an empty store.
    explicit PrefsStore(std::filesystem::path file);

    void SetInt(const std::string& key, int value);
    // A key read from the file with another type than asked is a damaged entry: the backup's
    // value of the asked type is used (and kept) when it has one, with a warning.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Non-finite values have no text form; they are refused with a warning.
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the whole store durably. False (and logged) when it could not be written or did not
    // read back the same.
    bool Save();

    const std::filesystem::path& File() const { return file; }
    std::filesystem::path BackupFile() const;
    std::filesystem::path TempFile() const;

private:
    template <class T> T Get(const std::string& key, T defaultValue) const;
    template <class T> const T* FromBackup(const std::string& key) const;
    void Load();
    bool RecoverTemp();
    void Set(const std::string& key, PrefValue value);

    std::filesystem::path file;
    // Mutable: a read may repair a damaged entry from the backup.
    mutable PrefMap values;
    // Keys whose values are still those read from the file.
    mutable std::set<std::string> asRead;
    mutable std::optional<PrefMap> backupValues;
    // Only a file known to be good (read, or written and read back, without a damaged entry) may
    // replace the backup; a damaged one must not push out the copy we may need.
    mutable bool fileIsGood = false;
};

} // namespace Engine
