#pragma once
// A TrueType font rasterised on demand into one glyph atlas per pixel size. Characters the
// font lacks (Japanese in DejaVu, for one) are drawn as a hollow box of the right width.

#include "engine/scene/Asset.h"
#include "engine/ui/layout/Rect.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

struct Glyph {
    Rect uv;            // in the atlas, 0..1
    float width = 0.0f;  // bitmap size in pixels
    float height = 0.0f;
    float bearingX = 0.0f;  // pen to the bitmap's left edge
    float bearingY = 0.0f;  // baseline to the bitmap's top edge
    float advance = 0.0f;
};

class Font : public Asset {
public:
    static constexpr const char* AssetKind = "font";

    // Null (logged) when the bytes are not a font.
    static std::shared_ptr<Font> FromBytes(std::string bytes, std::string name);
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // DejaVu Sans from the system's fonts; null (logged once) when it is not installed.
    static std::shared_ptr<Font> Default();
    // Makes "font" resources loadable by path (".ttf", ".otf").
    static void RegisterAssetKind();

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const Glyph& GetGlyph(char32_t character, int pixelSize);
    bool HasCharacter(char32_t character) const;
    // Baseline to baseline, and baseline to the top of the tallest letters, in pixels.
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    Texture2D* Atlas(int pixelSize);

    struct Face;

private:
    struct SizeAtlas;
    Font(std::unique_ptr<Face> face, std::string name);
    SizeAtlas& AtlasFor(int pixelSize);

    std::unique_ptr<Face> face_;
    std::string name_;
    std::map<int, std::unique_ptr<SizeAtlas>> atlases_;
};

}  // namespace Engine::UI
