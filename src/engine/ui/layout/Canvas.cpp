/*
 * Keeps the list of enabled canvases and works out how each one's units map to its surface.
 * OnEnable and OnDisable maintain the list, from which RootCanvasesInDrawOrder picks and sorts the
 * roots. The size, scale and matrix methods branch on render mode and on whether the canvas is
 * nested, and RectTransform builds its layout on their results.
 */
#include "engine/ui/layout/Canvas.h"

#include "engine/core/Application.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
std::vector<Canvas*>& Enabled()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}
int nextRenderOrder = 0;
}  // namespace

float ScaleWithScreenSize(Vector2 surface, Vector2 reference, float match)
{
    // This also keeps zero and negative ratios away from the division and the logarithms below.
    if (reference.x <= 0.0f || reference.y <= 0.0f || surface.x <= 0.0f || surface.y <= 0.0f) return 1.0f;
    float logWidth = std::log2(surface.x / reference.x);
    float logHeight = std::log2(surface.y / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    // Ratios of 4 and 1 at match 0.5 have logarithms 2 and 0; their midpoint 1 gives a scale of 2,
    // where a plain mean would give 2.5.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void Canvas::DescribeFields(FieldBuilder<Canvas>& f)
{
    f.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::OnEnable()
{
    // Enabling again takes a new, higher number, so the canvas then draws after others with the
    // same sortingOrder.
    renderOrder_ = nextRenderOrder++;
    Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

bool Canvas::isRootCanvas() const
{
    Transform* p = transform().parent();
    // The search starts at the parent because one starting here would find this canvas itself.
    return !p || !p->gameObject().GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas()
{
    Canvas* root = this;
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        // The walk goes on to the top of the tree, so the outermost canvas wins, not the nearest.
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

Vector2 Canvas::surfaceSize() const
{
    if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return {static_cast<float>(Application::screenWidth()), static_cast<float>(Application::screenHeight())};
}

float Canvas::scaleFactor() const
{
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    return ScaleWithScreenSize(surfaceSize(), referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::canvasSize() const
{
    // RectTransform::rect asks for canvasSize only on a screen-space root, so calling it in these
    // two cases cannot recurse.
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) {
        const RectTransform* r = GetComponent<RectTransform>();
        return r ? r->rect().size() : Vector2();
    }
    // A 1920 by 1080 surface at scale 2 is 960 by 540 canvas units.
    return surfaceSize() / scaleFactor();
}

Matrix4x4 Canvas::canvasToSurface() const
{
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* r = GetComponent<RectTransform>();
        Vector2 min = r ? r->rect().min() : Vector2();
        // Canvas units start at the bottom-left corner but the Transform's frame starts at the
        // pivot; with a centred pivot and width 100, canvas x 50 moves to 0 first.
        return transform().localToWorldMatrix() * Matrix4x4::Translate(Vector3(min.x, min.y, 0.0f));
    }
    float s = scaleFactor();
    return Matrix4x4::Scale(Vector3(s, s, 1.0f));
}

std::vector<Graphic*> Canvas::Graphics() const
{
    std::vector<Graphic*> graphics;
    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>()) {
        if (g->isActiveAndEnabled() && g->canvas() == this) graphics.push_back(g);
    }
    return graphics;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder()
{
    std::vector<Canvas*> roots;
    for (Canvas* c : Enabled()) {
        if (c->isRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->renderOrder_ < b->renderOrder_;
    });
    return roots;
}

}  // namespace Engine::UI
