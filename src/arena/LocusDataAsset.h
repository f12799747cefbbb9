#pragma once
// A stored stroke as a resource: the "locusDataAsset" kind (arena/tables/SerializedAssets.h).

#include "arena/LocusData.h"
#include "engine/scene/Asset.h"

#include <optional>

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
