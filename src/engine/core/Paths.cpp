/*
 * Keeps two process-wide folders, for assets and for player data, and turns relative asset names
 * into paths. Each folder sits in a function-local static whose default is worked out at first
 * access; the setters overwrite it through the same reference, so references handed out earlier
 * see the new value.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Engine::Paths {

namespace fs = std::filesystem;

namespace {

fs::path ExecutableDir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path& AssetRootStorage()
{
    static fs::path root = [] {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("SD_ASSET_DIR"); env && *env) return fs::path(env);
        // A build keeps its content beside the executable; an installed game under the prefix.
        const fs::path beside = ExecutableDir() / "assets";
        std::error_code ec;
        if (fs::is_directory(beside, ec)) return beside;
        return (ExecutableDir() / SD_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
    }();
    return root;
}

fs::path& DataDirStorage()
{
    static fs::path dir = [] {
        if (const char* env = std::getenv("XDG_DATA_HOME"); env && *env) return fs::path(env) / "stroke-duel";
        if (const char* home = std::getenv("HOME"); home && *home)
            return fs::path(home) / ".local" / "share" / "stroke-duel";
        return fs::current_path() / "stroke-duel-data";
    }();
    return dir;
}

}  // namespace

const fs::path& AssetRoot() { return AssetRootStorage(); }
void SetAssetRoot(const fs::path& root) { AssetRootStorage() = root; }

const fs::path& DataDir()
{
    std::error_code ec;
    // Runs on every call, so a folder changed by SetDataDir is created too. A failure is ignored
    // and the path is still returned; callers notice when they open a file in it.
    fs::create_directories(DataDirStorage(), ec);
    return DataDirStorage();
}
void SetDataDir(const fs::path& dir) { DataDirStorage() = dir; }

std::optional<fs::path> ResolveAsset(std::string_view relative)
{
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path rel(std::string{relative});
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Compares whole components, so "a..b" passes and "Levels/../x" is refused. This must come
    // before lexically_normal, which would fold the ".." away.
    for (const fs::path& part : rel) {
        if (part == "..") return std::nullopt;
    }
    return AssetRoot() / rel.lexically_normal();
}

}  // namespace Engine::Paths
