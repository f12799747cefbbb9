/*
 * Draws a string or a single digit into its own white texture whose alpha comes from the font's
 * glyph atlas. Make measures the text, sizes the texture from the result, then copies each glyph's
 * coverage at a moving pen position. Digits runs Make once for each figure.
 */
#include "screens/TextSprite.h"

#include "engine/render/Texture.h"

#include <cmath>

namespace TextSprite {

std::shared_ptr<Engine::UI::Sprite> Make(Engine::UI::Font* font, std::u32string_view text, int pixelSize)
{
    if (!font || text.empty()) return nullptr;
    // Every glyph first: placing one may grow the atlas.
    float advance = 0.0f;
    for (char32_t c : text) advance += font->GetGlyph(c, pixelSize).advance;
    const float ascender = font->Ascender(pixelSize);
    // Rounded up so the last fraction of a pixel is kept, and at least 1 because the sum of
    // advances can be zero.
    const int width = std::max(1, static_cast<int>(std::ceil(advance)));
    const int height = std::max(1, static_cast<int>(std::ceil(font->LineHeight(pixelSize))));
    // Rows count up from the bottom: height 20 and ascender 15.2 put the baseline at row 4.
    const int baseline = height - static_cast<int>(std::ceil(ascender));
    const Engine::Texture2D& atlas = *font->Atlas(pixelSize);

    auto texture = std::make_shared<Engine::Texture2D>(width, height, false);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    // Only alpha is cleared; colour stays white, so tinting works.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
    float pen = 0.0f;
    for (char32_t c : text) {
        const Engine::UI::Glyph& g = font->GetGlyph(c, pixelSize);
        const int ax = static_cast<int>(std::lround(g.uv.x * static_cast<float>(atlas.width())));
        const int ay = static_cast<int>(std::lround(g.uv.y * static_cast<float>(atlas.height())));
        const int left = static_cast<int>(std::lround(pen + g.bearingX));
        // With baseline 4, bearingY 10 and glyph height 12, the glyph starts at row 2, two rows
        // below the baseline.
        const int bottom = baseline + static_cast<int>(g.bearingY - g.height);
        for (int y = 0; y < static_cast<int>(g.height); ++y) {
            for (int x = 0; x < static_cast<int>(g.width); ++x) {
                const int tx = left + x, ty = bottom + y;
                // Bearings can push a glyph past the cell; those pixels are cut.
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                const float alpha = atlas.GetPixel(ax + x, ay + y).a;
                rgba[(static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)) * 4 + 3] =
                    static_cast<uint8_t>(std::lround(alpha * 255.0f));
            }
        }
        pen += g.advance;
    }
    texture->SetPixelData(rgba);
    return std::make_shared<Engine::UI::Sprite>(std::move(texture));
}

std::vector<std::shared_ptr<Engine::UI::Sprite>> Digits(Engine::UI::Font* font, int pixelSize)
{
    std::vector<std::shared_ptr<Engine::UI::Sprite>> digits;
    if (!font) return digits;
    for (char32_t d = U'0'; d <= U'9'; ++d) digits.push_back(Make(font, std::u32string_view(&d, 1), pixelSize));
    return digits;
}

}  // namespace TextSprite
