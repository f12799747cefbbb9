/*
 * Loads fonts through FreeType and renders glyphs on demand into one texture atlas per pixel size.
 * GetGlyph looks a character up in that size's atlas and, on a miss, rasterises it, packs it and
 * caches the result, including failures. Atlas uploads the pixels only if they changed since its
 * last call, so ask for it after the glyphs it must show. All sizes of a font share one FreeType
 * face, so its current size is set again before metrics are read or a glyph is loaded.
 */
#include "engine/ui/graphics/Font.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine::UI {

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kPadding = 1;
// Lies outside Unicode, so it can't clash with a character; all characters the font lacks share
// one box under this key.
constexpr char32_t kMissing = 0xFFFFFFFF;

FT_Library Library()
{
    // Started on first use and kept; a failed start is kept too, so later loads return null
    // without trying again.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("Font: FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return library;
}

// A damaged font may claim glyphs of any size: one that cannot sit on a shelf of the atlas is
// refused before FreeType rasterises it (a huge one would take gigabytes, then grow the atlas).
bool FitsAtlas(FT_Pos width, FT_Pos height, int pixelSize)
{
    // Leaves room for padding on both sides: at 16 pixels a glyph may be up to 510 wide and 80
    // high.
    return width >= 0 && height >= 0 && width <= kAtlasWidth - 2 * kPadding && height <= 4 * pixelSize + 16;
}

// Only 8-bit coverage rows that fit (rasterising may add a pixel to the outline's size) are copied.
bool IsCoverage(const FT_Bitmap& bitmap, int pixelSize)
{
    // The pitch test also rejects rows stored bottom up, which FreeType marks with a negative
    // pitch.
    return bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch >= static_cast<int>(bitmap.width) &&
           FitsAtlas(bitmap.width, bitmap.rows, pixelSize);
}

}  // namespace

struct Font::Face {
    std::string bytes;  // FreeType reads the face from this memory for its whole life
    FT_Face face = nullptr;
    ~Face()
    {
        // Runs before bytes is destroyed, so FreeType closes the face while its memory still
        // exists.
        if (face) FT_Done_Face(face);
    }
};

// Glyphs packed on shelves; the atlas doubles its height when full.
struct Font::SizeAtlas {
    int pixelSize = 0;
    int height = 128;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
    std::vector<uint8_t> rgba;
    std::shared_ptr<Texture2D> texture;
    std::unordered_map<char32_t, Glyph> glyphs;
    bool textureStale = true;

    explicit SizeAtlas(int size) : pixelSize(size)
    {
        rgba.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height) * 4, 255);
        // Colour stays white everywhere and only alpha holds coverage; zero means empty.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
    }

    void Grow()
    {
        // Texture coordinates of the glyphs already placed halve with the height.
        for (auto& [c, g] : glyphs) {
            // A glyph at row 64 of 128 has y = 0.5; at height 256 the same row is 0.25. The width
            // is fixed, so x stays.
            g.uv.y *= 0.5f;
            g.uv.height *= 0.5f;
        }
        height *= 2;
        std::vector<uint8_t> bigger(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height) * 4, 255);
        for (size_t i = 3; i < bigger.size(); i += 4) bigger[i] = 0;
        std::copy(rgba.begin(), rgba.end(), bigger.begin());
        rgba.swap(bigger);
        // The old texture has the old height; Atlas() makes one of the new size.
        texture.reset();
        textureStale = true;
    }

    // Copies a coverage bitmap (rows top down) into the atlas; returns its texture rectangle.
    Rect Place(const uint8_t* coverage, int width, int rows, int pitch)
    {
        // When the row is full, a new shelf starts above the tallest glyph of the current one.
        if (shelfX + width + kPadding > kAtlasWidth) {
            shelfX = kPadding;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        while (shelfY + rows + kPadding > height) Grow();
        for (int y = 0; y < rows; ++y) {
            // Atlas rows run bottom up like the GPU's: the bitmap's top row goes highest.
            int ay = shelfY + rows - 1 - y;
            for (int x = 0; x < width; ++x) {
                size_t at = (static_cast<size_t>(ay) * kAtlasWidth + static_cast<size_t>(shelfX + x)) * 4 + 3;
                rgba[at] = coverage[y * pitch + x];
            }
        }
        // Taken after any growth, so the rectangle matches the final height.
        Rect uv{static_cast<float>(shelfX) / kAtlasWidth, static_cast<float>(shelfY) / static_cast<float>(height),
                static_cast<float>(width) / kAtlasWidth, static_cast<float>(rows) / static_cast<float>(height)};
        shelfX += width + kPadding;
        shelfHeight = std::max(shelfHeight, rows);
        textureStale = true;
        return uv;
    }
};

Font::Font(std::unique_ptr<Face> face, std::string name) : face_(std::move(face)), name_(std::move(name)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string name)
{
    FT_Library library = Library();
    if (!library) return nullptr;
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    // The Face keeps its heap address when its owner moves into the Font, so the bytes FreeType
    // points at stay put.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                           static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0) {
        face->face = nullptr;
        Log::Error(fmt::format("Font {}: not a font file", name));
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(face), std::move(name)));
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Font {}: cannot be read", file.string()));
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), file.filename().string());
}

std::shared_ptr<Font> Font::Default()
{
    // Tried once: if the file can't be read, later calls return null as well.
    static std::shared_ptr<Font> font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return font;
}

void Font::RegisterAssetKind()
{
    Resources::RegisterKind(AssetKind, {".ttf", ".otf", ""}, [](const AssetSource& source) -> std::shared_ptr<Asset> {
        return Font::FromBytes(source.bytes, source.path);
    });
}

bool Font::HasCharacter(char32_t character) const { return FT_Get_Char_Index(face_->face, character) != 0; }

Font::SizeAtlas& Font::AtlasFor(int pixelSize)
{
    // Clamped before the lookup, so 0 and 1 share an atlas, as do 512 and 600.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& slot = atlases_[pixelSize];
    if (!slot) slot = std::make_unique<SizeAtlas>(pixelSize);
    return *slot;
}

float Font::LineHeight(int pixelSize)
{
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(std::clamp(pixelSize, 1, 512)));
    // FreeType gives these metrics in 1/64 pixel: 1216 is 19 pixels.
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

float Font::Ascender(int pixelSize)
{
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(std::clamp(pixelSize, 1, 512)));
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

// The reference stays valid as more glyphs are added, and Grow updates its uv in place; a copy
// taken earlier would keep the old uv.
const Glyph& Font::GetGlyph(char32_t character, int pixelSize)
{
    SizeAtlas& atlas = AtlasFor(pixelSize);
    FT_UInt index = FT_Get_Char_Index(face_->face, character);
    char32_t key = index == 0 ? kMissing : character;
    if (auto it = atlas.glyphs.find(key); it != atlas.glyphs.end()) return it->second;

    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(atlas.pixelSize));
    Glyph glyph;
    if (index == 0) {
        // A hollow box, as wide as a wide letter: missing text stays visible and measurable.
        const int w = std::max(3, atlas.pixelSize * 6 / 10), h = std::max(3, atlas.pixelSize * 7 / 10);
        // At 20 pixels the box is 12 by 14 with a border of 1; at 28 the border is 2.
        const int line = std::max(1, atlas.pixelSize / 14);
        std::vector<uint8_t> box(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < line || y < line || x >= w - line || y >= h - line) box[static_cast<size_t>(y * w + x)] = 255;
        glyph.uv = atlas.Place(box.data(), w, h, w);
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
        glyph.bearingX = static_cast<float>(atlas.pixelSize) * 0.1f;
        glyph.bearingY = static_cast<float>(h);
        // At 20 pixels, 2 before the box, 12 for it and 2 after make 16.
        glyph.advance = static_cast<float>(w) + static_cast<float>(atlas.pixelSize) * 0.2f;
    } else if (FT_Load_Glyph(face_->face, index, FT_LOAD_DEFAULT) != 0) {
        // The unfilled glyph is cached below, so this is logged once per character and size.
        Log::Warning(fmt::format("Font {}: glyph U+{:04X} could not be rendered", name_, static_cast<uint32_t>(character)));
    } else if (const FT_Glyph_Metrics& m = face_->face->glyph->metrics;
               !FitsAtlas(m.width / 64, m.height / 64, atlas.pixelSize) ||
               FT_Render_Glyph(face_->face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
               !IsCoverage(face_->face->glyph->bitmap, atlas.pixelSize)) {
        Log::Warning(fmt::format("Font {}: glyph U+{:04X} is not a usable {}x{} bitmap; left blank", name_,
                                 static_cast<uint32_t>(character), m.width / 64, m.height / 64));
        // The advance is kept, so the text after the blank keeps its place.
        glyph.advance = static_cast<float>(face_->face->glyph->advance.x) / 64.0f;
    } else {
        const FT_GlyphSlot slot = face_->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.width = static_cast<float>(bitmap.width);
        glyph.height = static_cast<float>(bitmap.rows);
        glyph.bearingX = static_cast<float>(slot->bitmap_left);
        glyph.bearingY = static_cast<float>(slot->bitmap_top);
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        // A space has no bitmap: it takes no atlas room but keeps its advance.
        if (bitmap.width > 0 && bitmap.rows > 0)
            glyph.uv = atlas.Place(bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                                   bitmap.pitch);
    }
    return atlas.glyphs.emplace(key, glyph).first->second;
}

Texture2D* Font::Atlas(int pixelSize)
{
    SizeAtlas& atlas = AtlasFor(pixelSize);
    if (!atlas.texture) {
        atlas.texture = std::make_shared<Texture2D>(kAtlasWidth, atlas.height, false);
        atlas.texture->name = fmt::format("{} {}px", name_, atlas.pixelSize);
    }
    if (atlas.textureStale) {
        atlas.texture->SetPixelData(atlas.rgba);
        atlas.textureStale = false;
    }
    return atlas.texture.get();
}

}  // namespace Engine::UI
