#include "arena/tables/SerializedAssets.h"

#include "engine/core/Log.h"

namespace SerializedAssets {

std::optional<nlohmann::ordered_json> WrappedRecord(const Engine::AssetSource& source, std::string_view field)
{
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

}  // namespace SerializedAssets

namespace {

template <class AssetType, class Record>
void RegisterWrapper(std::string_view field)
{
    Engine::Resources::RegisterKind(AssetType::AssetKind, {SerializedAssets::FileEnding},
                                    [field](const Engine::AssetSource& source) -> std::shared_ptr<Engine::Asset> {
                                        return std::make_shared<AssetType>(
                                            SerializedAssets::ReadWrapped<Record>(source, field));
                                    });
}

[[maybe_unused]] const bool registered = [] {
    RegisterWrapper<LevelTableAsset, LevelTable>("levelTable");
    RegisterWrapper<EquipTableAsset, EquipTable>("equipTable");
    Engine::Resources::RegisterKind(LocusDataAsset::AssetKind, {SerializedAssets::FileEnding},
                                    [](const Engine::AssetSource& source) -> std::shared_ptr<Engine::Asset> {
                                        auto j = SerializedAssets::WrappedRecord(source, "locusData");
                                        return std::make_shared<LocusDataAsset>(j ? LocusData::ParseJson(j->dump())
                                                                                  : std::nullopt);
                                    });
    return true;
}();

}  // namespace
