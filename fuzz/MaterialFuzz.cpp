// A material file from content: any bytes load or are refused without crashing.

#include "RenderAssetFuzz.h"

#include "engine/render/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRenderAsset<Engine::Material>(data, size, [](const Engine::Material*) {});
    return 0;
}
