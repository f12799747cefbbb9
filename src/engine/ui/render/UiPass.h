#pragma once
// Draws canvases with the renderer's GL context, after the 3D cameras of a frame. Each canvas
// becomes a few batches (one per run of graphics sharing a texture and a material), blended
// over what is there. Screen-space canvases cover the output (or their target texture),
// world-space canvases are drawn through their worldCamera. A 3D camera that clears only depth
// can draw between two DrawScreenCanvases calls to put models over a canvas.

#include <climits>
#include <memory>

namespace Engine {
class Renderer;
}

namespace Engine::UI {

class Canvas;

struct UiPassStats {
    int canvases = 0;
    int batches = 0;
    int vertices = 0;
};

class UiPass {
public:
    // Needs the renderer's context to be current.
    explicit UiPass(Renderer& renderer);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Every enabled root canvas on the screen or in the world whose sorting order is in
    // [minOrder, maxOrder], in draw order. Canvases with a target texture are drawn by their
    // owner (DrawCanvas), when what they show is ready.
    void DrawCanvases(int minSortingOrder = INT_MIN, int maxSortingOrder = INT_MAX);
    void DrawCanvas(Canvas& canvas);

    // Counts since the last ResetStats.
    const UiPassStats& stats() const;
    void ResetStats();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine::UI
