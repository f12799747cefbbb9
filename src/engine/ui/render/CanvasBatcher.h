#pragma once
// Turns a canvas's graphics into batches: runs of quads that share a texture and a material,
// in draw order, with vertices on the canvas's surface. Independent of the GPU.

#include "engine/ui/graphics/UiMesh.h"

#include <vector>

namespace Engine {
class Texture;
}

namespace Engine::UI {

class Canvas;
class UiMaterial;

struct UiBatch {
    Texture* texture = nullptr;
    const UiMaterial* material = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct CanvasGeometry {
    UiMesh mesh;
    std::vector<UiBatch> batches;
};

// Refills geometry (keeping its storage, so a steady HUD allocates nothing per frame).
void BatchCanvas(Canvas& canvas, CanvasGeometry& geometry);

}  // namespace Engine::UI
