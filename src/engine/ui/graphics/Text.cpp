/*
 * Lays text out in the pixels of a glyph atlas chosen for the canvas scale, then converts
 * positions back to canvas units for the quads. Measuring, preparing and drawing all split the
 * text the same way at the same pixel size, so their line widths agree. Preparation has to come
 * before any mesh is filled, because it brings the needed glyphs into the atlas.
 */
#include "engine/ui/graphics/Text.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/UiMesh.h"
#include "engine/ui/graphics/Utf8.h"
#include "engine/ui/layout/Canvas.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

namespace {
struct Line {
    std::u32string characters;
    float width = 0.0f;  // pixels
};

std::vector<Line> SplitLines(Font& font, const std::string& text, int pixelSize)
{
    // There is at least one line, even for empty text, and a trailing newline adds an empty one.
    // Callers rely on this when they subtract 1 from the count.
    std::vector<Line> lines(1);
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (c == U'\r') continue;
        lines.back().characters.push_back(c);
        lines.back().width += font.GetGlyph(c, pixelSize).advance;
    }
    return lines;
}

// The anchors count across and then down, three to a row: value 5 is column 2, row 1, so right and
// middle.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }
}  // namespace

void Text::DescribeFields(FieldBuilder<Text>& f)
{
    f.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing);
}

int Text::PixelSize() const
{
    const Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    // A font size of 15 at scale 1.25 is 18.75, rounded to 19. The minimum of 1 keeps
    // UnitsPerPixel from dividing by zero.
    return std::max(1, Mathf::RoundToInt(static_cast<float>(fontSize) * scale));
}

// Dividing by the rounded size cancels the rounding, so text keeps its font size in canvas units.
float Text::UnitsPerPixel() const { return static_cast<float>(fontSize) / static_cast<float>(PixelSize()); }

Texture* Text::mainTexture() const { return font ? font->Atlas(PixelSize()) : nullptr; }

void Text::PrepareForDraw()
{
    // The lines are discarded; the call is made for the glyph lookups inside it.
    if (font) SplitLines(*font, text, PixelSize());
}

Vector2 Text::PreferredSize()
{
    if (!font) return {};
    const int px = PixelSize();
    std::vector<Line> lines = SplitLines(*font, text, px);
    float width = 0.0f;
    for (const Line& l : lines) width = std::max(width, l.width);
    float lineHeight = font->LineHeight(px) * lineSpacing;
    // Spacing counts only between lines: three lines of 20 pixels at spacing 1.5 need 30 * 2 + 20
    // = 80.
    float height = lineHeight * static_cast<float>(lines.size() - 1) + font->LineHeight(px);
    return Vector2(width, height) * UnitsPerPixel();
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    if (!font || text.empty()) return;
    const int px = PixelSize();
    const float unit = UnitsPerPixel();
    std::vector<Line> lines = SplitLines(*font, text, px);
    const float lineHeight = font->LineHeight(px) * lineSpacing * unit;
    const float ascender = font->Ascender(px) * unit;
    const float descender = (font->LineHeight(px) - font->Ascender(px)) * unit;
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + ascender + descender;

    // Baseline of the first line, from the block's vertical placement in the rectangle.
    float top = rect.y + rect.height;
    // A block of 40 in a rectangle of 100 starts at 70 and ends at 30, leaving equal gaps.
    if (Row(alignment) == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (Row(alignment) == 2) top = rect.y + blockHeight;
    float baseline = top - ascender;

    for (const Line& line : lines) {
        float width = line.width * unit;
        float pen = rect.x;
        if (Column(alignment) == 1) pen = rect.x + (rect.width - width) * 0.5f;
        if (Column(alignment) == 2) pen = rect.x + rect.width - width;
        // Whole pixels keep glyph edges sharp on screen canvases.
        pen = std::round(pen / unit) * unit;
        // Only this copy is rounded; baseline itself stays exact, so errors do not build up over
        // many lines.
        float y = std::round(baseline / unit) * unit;
        for (char32_t c : line.characters) {
            const Glyph& g = font->GetGlyph(c, px);
            // Glyphs without a bitmap add no quad but still move the pen.
            if (g.width > 0.0f && g.height > 0.0f) {
                // With a height of 10 and a bearingY of 7, the bitmap starts 3 pixels below the
                // baseline.
                Vector2 min{pen + g.bearingX * unit, y + (g.bearingY - g.height) * unit};
                Vector2 max{min.x + g.width * unit, min.y + g.height * unit};
                mesh.AddQuad(min, max, g.uv.min(), g.uv.max(), drawColor());
            }
            pen += g.advance * unit;
        }
        baseline -= lineHeight;
    }
}

}  // namespace Engine::UI
