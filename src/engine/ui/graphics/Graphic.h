#pragma once
// Base of everything a canvas draws: a colour, whether pointers can hit it, and the quads it
// adds to its canvas's batch. Draw order is hierarchy order: later siblings draw on top.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/Rect.h"

namespace Engine {
class Texture;
template <class C>
class FieldBuilder;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class RectTransform;
class UiMaterial;
class UiMesh;

class Graphic : public Component {
public:
    static void DescribeFields(FieldBuilder<Graphic>& f);

    Color color = Color::white();
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    // A state tint (buttons) multiplies the colour without replacing it.
    void SetTint(Color t) { tint_ = t; }
    Color tint() const { return tint_; }
    Color drawColor() const { return color * tint_; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above the graphic, or null.
    Canvas* canvas() const;

    // Called for every graphic of a canvas before any adds quads (glyph atlases grow here).
    virtual void PrepareForDraw() {}
    // Adds this graphic's quads in its own frame (the mesh maps them to the surface).
    virtual void PopulateMesh(UiMesh& mesh, const Rect& rect) = 0;
    // The texture the quads sample; null draws them in plain colour.
    virtual Texture* mainTexture() const { return nullptr; }
    // A material with its own shader (blur); null for the default one.
    virtual const UiMaterial* material() const { return nullptr; }

    // Whether a point in canvas units lies on this graphic.
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

private:
    Color tint_ = Color::white();
};

}  // namespace Engine::UI
