/*
 * Loads the list of arena names and turns a level number into a position in it and then into a
 * prefab. FindLevelPrefab does the silent lookup by position, and LoadLevelPrefab adds the looping
 * and the error lines.
 */
#include "arena/tables/LevelTable.h"

#include "arena/tables/SerializedAssets.h"
#include "arena/tables/TableRecords.h"
#include "arena/tables/TableText.h"
#include "engine/assets/Resources.h"

std::optional<LevelTable> LevelTable::Load(std::string_view tableName)
{
    const std::string path = "LevelTables/" + std::string(tableName);
    if (auto text = TableText::Read(path, std::string(tableName) + " has empty json.")) {
        // Text that doesn't parse is not final: control falls through to the serialized asset.
        if (auto table = TableText::Parse<LevelTable>(*text, "LevelTable.Load()")) return table;
    }
    if (Engine::Resources::Locate(path, LevelTableAsset::AssetKind)) {
        auto asset = Engine::Resources::Load<LevelTableAsset>(path);
        if (asset && asset->LevelTable()) return *asset->LevelTable();
    }
    Engine::Log::Error("LevelTable.Load() : can't load " + path);
    return std::nullopt;
}

int LevelTable::GetLoopCount(int levelIndex) const
{
    const int count = static_cast<int>(levelNames.size());
    return count == 0 ? 0 : TableText::LoopCount(levelIndex, count);
}

int LevelTable::GetActualLevelIndex(int levelIndex) const
{
    const int count = static_cast<int>(levelNames.size());
    // Five names put level 12 at position 2. An empty table returns the number unchanged, which is
    // no valid position, so callers check for emptiness before they index with it.
    return count == 0 ? levelIndex : TableText::LoopedIndex(levelIndex, count);
}

std::shared_ptr<Engine::Prefab> LevelTable::LoadLevelPrefab(int levelIndex, std::string& path) const
{
    if (levelNames.empty()) {
        Engine::Log::Error("LevelTable.Instantiate() : the table has no level names");
        return nullptr;
    }
    auto prefab = FindLevelPrefab(static_cast<size_t>(GetActualLevelIndex(levelIndex)), path);
    if (!prefab) Engine::Log::Error("can't open " + path);
    return prefab;
}

std::shared_ptr<Engine::Prefab> LevelTable::FindLevelPrefab(size_t position, std::string& path) const
{
    // The path is set before the lookup so that callers can name it in their error line. A
    // position outside the table makes at() throw.
    path = "Levels/" + levelNames.at(position);
    return Engine::Resources::Locate(path, Engine::Prefab::AssetKind) ? Engine::Resources::Load<Engine::Prefab>(path)
                                                                      : nullptr;
}
