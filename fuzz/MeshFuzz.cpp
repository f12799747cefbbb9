// A mesh file from content: any bytes load or are refused without crashing, and a mesh that
// loads never indexes past its vertices.

#include "RenderAssetFuzz.h"

#include "engine/render/Mesh.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRenderAsset<Engine::Mesh>(data, size, [](const Engine::Mesh* mesh) {
        for (int subMesh = 0; mesh && subMesh < mesh->subMeshCount(); ++subMesh) {
            for (uint32_t index : mesh->triangles(subMesh))
                if (index >= static_cast<uint32_t>(mesh->vertexCount())) std::abort();
        }
    });
    return 0;
}
