#include "engine/core/PrefsStore.h"

#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The store in path, or nothing with the reason; missing is set when the file does not exist.
std::optional<PrefMap> ReadStore(const fs::path& path, std::string& error, bool& missing)
{
    std::optional<std::string> text = DurableFile::Read(path);
    missing = !text && errno == ENOENT;
    if (!text) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return PrefsFile::Parse(*text, error);
}

} // namespace

PrefsStore::PrefsStore(fs::path file_) : file(std::move(file_)) { Load(); }

fs::path PrefsStore::BackupFile() const { return fs::path(file).concat(".bak"); }

void PrefsStore::Load()
{
    std::string error;
    bool missing = false;
    if (std::optional<PrefMap> main = ReadStore(file, error, missing)) {
        values = std::move(*main);
        fileIsGood = true;
        return;
    }
    fileIsGood = false;
    std::string backupError;
    bool backupMissing = false;
    std::optional<PrefMap> backup = ReadStore(BackupFile(), backupError, backupMissing);
    if (missing && backupMissing) return; // first run
    if (backup) {
        Log::Warning(fmt::format("Preferences {} not usable ({}); using the backup", file.string(),
                                 missing ? "missing" : error));
        values = std::move(*backup);
        return;
    }
    Log::Error(fmt::format("Preferences {} not usable ({}), nor its backup ({}); starting empty", file.string(),
                           missing ? "missing" : error, backupMissing ? "missing" : backupError));
}

template <class T> T PrefsStore::Get(const std::string& key, T defaultValue) const
{
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) { values[key] = value; }
int PrefsStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }

void PrefsStore::SetFloat(const std::string& key, float value)
{
    if (!std::isfinite(value)) {
        Log::Warning(fmt::format("Preference \"{}\" not set: {} cannot be stored", key, value));
        return;
    }
    values[key] = value;
}
float PrefsStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }

void PrefsStore::SetString(const std::string& key, const std::string& value) { values[key] = value; }
std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Get(key, defaultValue);
}

bool PrefsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }
void PrefsStore::DeleteKey(const std::string& key) { values.erase(key); }
void PrefsStore::DeleteAll() { values.clear(); }

bool PrefsStore::Save()
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path backup = BackupFile();
    std::string error;
    if (!DurableFile::Replace(file, PrefsFile::Format(values), fileIsGood ? &backup : nullptr, error)) {
        Log::Error(fmt::format("Preferences not saved: {}", error));
        return false;
    }
    fileIsGood = true;
    return true;
}

} // namespace Engine
