/*
 * Turns a wrapper file's bytes into an asset in two steps: WrappedRecord parses the JSON and picks
 * out the one named object, then the record is read from it. RegisterKinds ties each asset kind to
 * a loader lambda that runs these steps for one file. A failed step travels on as an empty
 * optional, so the loader still returns an asset object, only without a record.
 */
#include "arena/tables/SerializedAssets.h"

#include "arena/tables/TableRecords.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace {

// The object under field in a wrapper file, or none after logging why.
std::optional<nlohmann::ordered_json> WrappedRecord(const Engine::AssetSource& source, std::string_view field)
{
    // The false turns parse exceptions off: bad JSON comes back as a discarded value, which the
    // next test catches together with valid JSON of another shape, such as a bare list.
    auto file = nlohmann::ordered_json::parse(source.bytes, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        Engine::Log::Error(fmt::format("{} : not a JSON object", source.file.string()));
        return std::nullopt;
    }
    auto it = file.find(field);
    if (it == file.end() || !it->is_object()) {
        Engine::Log::Error(fmt::format("{} : no \"{}\" record", source.file.string(), field));
        return std::nullopt;
    }
    return *it;
}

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

template <class AssetType, class Record>
void RegisterWrapper(std::string_view field)
{
    Engine::Resources::RegisterKind(AssetType::AssetKind, {SerializedAssets::FileEnding},
                                    [field](const Engine::AssetSource& source) -> std::shared_ptr<Engine::Asset> {
                                        // Built even when ReadWrapped gives nothing, so users must
                                        // test the record and not only the asset pointer.
                                        return std::make_shared<AssetType>(ReadWrapped<Record>(source, field));
                                    });
}

}  // namespace

void SerializedAssets::RegisterKinds()
{
    RegisterWrapper<LevelTableAsset, LevelTable>("levelTable");
    RegisterWrapper<EquipTableAsset, EquipTable>("equipTable");
    Engine::Resources::RegisterKind(LocusDataAsset::AssetKind, {FileEnding},
                                    [](const Engine::AssetSource& source) -> std::shared_ptr<Engine::Asset> {
                                        // The object is turned back into text because
                                        // LocusData::ParseJson takes it in that form.
                                        auto j = WrappedRecord(source, "locusData");
                                        return std::make_shared<LocusDataAsset>(j ? LocusData::ParseJson(j->dump())
                                                                                  : std::nullopt);
                                    });
}
