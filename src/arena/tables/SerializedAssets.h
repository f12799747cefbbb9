#pragma once
// Serialized assets wrapping one record: files "<path>.asset.json" holding {"levelTable": {...}},
// {"equipTable": {...}} or {"locusData": {"points": [...]}}. A wrapper whose record is absent or
// unreadable loads empty (logged).

#include "arena/LocusDataAsset.h"
#include "arena/tables/EquipTable.h"
#include "arena/tables/LevelTable.h"
#include "engine/scene/Asset.h"

#include <optional>

class LevelTableAsset final : public Engine::Asset {
public:
    static constexpr const char* AssetKind = "levelTableAsset";
    explicit LevelTableAsset(std::optional<::LevelTable> table) : levelTable(std::move(table)) {}
    const ::LevelTable* LevelTable() const { return levelTable ? &*levelTable : nullptr; }

private:
    std::optional<::LevelTable> levelTable;
};

class EquipTableAsset final : public Engine::Asset {
public:
    static constexpr const char* AssetKind = "equipTableAsset";
    explicit EquipTableAsset(std::optional<::EquipTable> table) : equipTable(std::move(table)) {}
    const ::EquipTable* EquipTable() const { return equipTable ? &*equipTable : nullptr; }

private:
    std::optional<::EquipTable> equipTable;
};

namespace SerializedAssets {

inline constexpr const char* FileEnding = ".asset.json";

// Makes the three wrapper kinds loadable by path.
void RegisterKinds();

}  // namespace SerializedAssets
