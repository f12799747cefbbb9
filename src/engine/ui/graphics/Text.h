#pragma once
// A line or a few lines of text in the element's rectangle: font, size in canvas units,
// alignment, line spacing, colour. Lines break at '\n' only.

#include "engine/ui/graphics/Font.h"
#include "engine/ui/graphics/Graphic.h"

#include <memory>
#include <string>

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    static void DescribeFields(FieldBuilder<Text>& f);

    std::string text;
    std::shared_ptr<Font> font = Font::Default();
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    void SetText(std::string value) { text = std::move(value); }
    // Width and height of the laid-out text in canvas units.
    Vector2 PreferredSize();

    void PrepareForDraw() override;
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    Texture* mainTexture() const override;

private:
    // Glyphs are rasterised at the size they cover on the surface, so text stays crisp.
    int PixelSize() const;
    float UnitsPerPixel() const;
};

}  // namespace Engine::UI
