#include "engine/core/PrefsStore.h"

#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct StoreRead {
    std::optional<PrefMap> values; // none: the file is missing or not a store at all
    std::string error;
    bool missing = false;
    size_t damagedEntries = 0;
    bool Good() const { return values && damagedEntries == 0; }
};

StoreRead ReadStore(const fs::path& path)
{
    StoreRead read;
    std::optional<std::string> text = DurableFile::Read(path);
    if (!text) {
        read.missing = errno == ENOENT;
        read.error = read.missing ? "missing" : std::strerror(errno);
        return read;
    }
    read.values = PrefsFile::Parse(*text, read.error, &read.damagedEntries);
    if (read.values && read.damagedEntries > 0) read.error = fmt::format("{} damaged entries", read.damagedEntries);
    return read;
}

template <class T> const char* TypeName()
{
    if constexpr (std::is_same_v<T, int>) return "an int";
    else if constexpr (std::is_same_v<T, float>) return "a float";
    else return "a string";
}

const char* TypeName(const PrefValue& value)
{
    return std::visit([](const auto& v) { return TypeName<std::decay_t<decltype(v)>>(); }, value);
}

} // namespace

PrefsStore::PrefsStore(fs::path file_) : file(std::move(file_)) { Load(); }

fs::path PrefsStore::BackupFile() const { return fs::path(file).concat(".bak"); }
fs::path PrefsStore::TempFile() const { return fs::path(file).concat(".tmp"); }

void PrefsStore::Load()
{
    StoreRead main = ReadStore(file);
    fileIsGood = main.Good();
    // The game's own reset leaves no backup behind (see Save), so an empty file beside a backup
    // that holds entries was emptied by something else: the backup is the player's progress.
    if (fileIsGood && main.values->empty()) {
        const StoreRead backup = ReadStore(BackupFile());
        if (backup.Good() && !backup.values->empty()) {
            fileIsGood = false;
            main.error = "empty beside a backup that is not";
        }
    }
    if (fileIsGood || (main.missing && RecoverTemp())) {
        if (main.values) values = std::move(*main.values);
        for (const auto& [key, value] : values) asRead.insert(key);
        return;
    }
    StoreRead backup = ReadStore(BackupFile());
    if (main.missing && backup.missing) return; // first run
    if (backup.values && (backup.Good() || !main.values)) {
        Log::Warning(fmt::format("Preferences {} not usable ({}); using the backup", file.string(), main.error));
        values = std::move(*backup.values);
        return;
    }
    if (main.values) {
        // The entries that are left beat an unusable backup; each damaged one was logged.
        values = std::move(*main.values);
        for (const auto& [key, value] : values) asRead.insert(key);
        return;
    }
    Log::Error(fmt::format("Preferences {} not usable ({}), nor its backup ({}); starting empty", file.string(),
                           main.error, backup.error));
}

// A kill between the save's two renames leaves the previous file as the backup and the new
// one, complete and flushed, as the temporary file: that one is the newest save.
bool PrefsStore::RecoverTemp()
{
    StoreRead temp = ReadStore(TempFile());
    if (!temp.Good()) return false;
    std::string error;
    if (!DurableFile::Adopt(TempFile(), file, error)) {
        Log::Warning(fmt::format("Preferences {} found whole but not renamed: {}", TempFile().string(), error));
        fileIsGood = false;
    } else {
        Log::Warning(fmt::format("Preferences {} was missing; the last save, cut off, is recovered from {}",
                                 file.string(), TempFile().string()));
        fileIsGood = true;
    }
    values = std::move(*temp.values);
    return true;
}

template <class T> const T* PrefsStore::FromBackup(const std::string& key) const
{
    if (!asRead.erase(key)) return nullptr; // set by the game: not a damage of the file
    fileIsGood = false;
    if (!backupValues) backupValues = ReadStore(BackupFile()).values.value_or(PrefMap{});
    const auto it = backupValues->find(key);
    const T* value = it == backupValues->end() ? nullptr : std::get_if<T>(&it->second);
    Log::Warning(fmt::format("Preference \"{}\" in {} is {}, not {}; {}", key, file.string(), TypeName(values[key]),
                             TypeName<T>(), value ? "using the backup's" : "the backup has none either"));
    if (!value) return nullptr;
    values[key] = *value;
    return std::get_if<T>(&values[key]);
}

template <class T> T PrefsStore::Get(const std::string& key, T defaultValue) const
{
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    const T* repaired = FromBackup<T>(key);
    return repaired ? *repaired : defaultValue;
}

void PrefsStore::Set(const std::string& key, PrefValue value)
{
    values[key] = std::move(value);
    asRead.erase(key);
}

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }
int PrefsStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }

void PrefsStore::SetFloat(const std::string& key, float value)
{
    if (!std::isfinite(value)) {
        Log::Warning(fmt::format("Preference \"{}\" not set: {} cannot be stored", key, value));
        return;
    }
    Set(key, value);
}
float PrefsStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }

void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Get(key, defaultValue);
}

bool PrefsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }
void PrefsStore::DeleteKey(const std::string& key)
{
    values.erase(key);
    asRead.erase(key);
}
void PrefsStore::DeleteAll()
{
    values.clear();
    asRead.clear();
}

bool PrefsStore::Save()
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path backup = BackupFile();
    const std::string text = PrefsFile::Format(values);
    std::string error;
    if (!DurableFile::Replace(file, text, fileIsGood ? &backup : nullptr, error)) {
        Log::Error(fmt::format("Preferences not saved: {}", error));
        return false;
    }
    // What the disk gives back is what the next save may keep as the backup.
    fileIsGood = DurableFile::Read(file) == text;
    if (!fileIsGood) {
        Log::Error(fmt::format("Preferences {} did not read back as written", file.string()));
        return false;
    }
    // Everything deleted on purpose: the old state must not come back from the backup.
    if (values.empty()) fs::remove(backup, ec);
    return true;
}

} // namespace Engine
