#pragma once
// A render asset file from content (material, mesh, render quality), loaded by resource path
// through the loader its kind registered; check sees the asset, or null when it was refused.

#include "FuzzContent.h"

#include "engine/assets/Resources.h"
#include "engine/render/RenderRegistration.h"

#include <string>

template <class AssetType, class Check> void FuzzRenderAsset(const uint8_t* data, size_t size, Check check)
{
    FuzzContent::Start(&Engine::RegisterRenderTypes);
    const std::string file = std::string("Fuzz/Input.") + AssetType::AssetKind + ".json";
    FuzzContent::Put(file, data, size);
    check(Engine::Resources::Load<AssetType>("Fuzz/Input").get());
    // Released before forgetting, or the cache would answer the next input with this one.
    FuzzContent::Forget();
}
