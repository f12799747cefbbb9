#pragma once
// Where content and the player's data live. Content paths from outside data (tables, saves)
// are resolved here, and nothing may escape the asset root.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine::Paths {

// The content folder ("assets/"). Default: $SD_ASSET_DIR, else "assets" beside the executable,
// else the installed content (share/stroke-duel/assets under the executable's prefix).
const std::filesystem::path& AssetRoot();
void SetAssetRoot(const std::filesystem::path& root);

// The player's data folder (preferences, logs). Set from --data-dir, else the platform's
// per-user folder; created on first use.
const std::filesystem::path& DataDir();
void SetDataDir(const std::filesystem::path& dir);

// Resolves a relative content path ("Levels/Arena01") to a file under the asset root.
// Refuses absolute paths, "..", and anything that would leave the root; never touches the disk.
std::optional<std::filesystem::path> ResolveAsset(std::string_view relative);

}  // namespace Engine::Paths
