#pragma once
// A render asset file from content (material, mesh, render quality), loaded by resource path
// through the loader its kind registered.

#include "FuzzContent.h"

#include "engine/assets/Resources.h"

#include <memory>
#include <string>

template <class AssetType>
std::shared_ptr<AssetType> LoadFuzzedAsset(const uint8_t* data, size_t size)
{
    FuzzContent::QuietLogs();
    const std::string file = std::string("Fuzz/Input.") + AssetType::AssetKind + ".json";
    FuzzContent::Put(file, data, size);
    auto asset = Engine::Resources::Load<AssetType>("Fuzz/Input");
    FuzzContent::Forget();
    return asset;
}
