#pragma once
// Serialized assets wrapping one record: files "<path>.asset.json" holding {"levelTable": {...}},
// {"equipTable": {...}} or {"locusData": {"points": [...]}}. A wrapper whose record is absent or
// unreadable loads empty (logged).

#include "arena/LocusData.h"
#include "arena/tables/EquipTable.h"
#include "arena/tables/LevelTable.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Asset.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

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

class LocusDataAsset final : public Engine::Asset {
public:
    static constexpr const char* AssetKind = "locusDataAsset";
    explicit LocusDataAsset(std::optional<::LocusData> data = std::nullopt) : locusData(std::move(data)) {}
    const ::LocusData* LocusData() const { return locusData ? &*locusData : nullptr; }
    // For authoring tools.
    void SetLocusData(::LocusData data) { locusData = std::move(data); }

private:
    std::optional<::LocusData> locusData;
};

namespace SerializedAssets {

inline constexpr const char* FileEnding = ".asset.json";

// The object under field in a wrapper file, or none after logging why.
std::optional<nlohmann::ordered_json> WrappedRecord(const Engine::AssetSource& source, std::string_view field);

// Reads the wrapped record of a file; none (logged) when absent or not a record.
template <class Record>
std::optional<Record> ReadWrapped(const Engine::AssetSource& source, std::string_view field)
{
    auto j = WrappedRecord(source, field);
    if (!j) return std::nullopt;
    Record record;
    from_json(*j, record);
    return record;
}

}  // namespace SerializedAssets
