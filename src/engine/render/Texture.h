#pragma once
// Textures a material can sample: images made on the CPU and render textures.

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return w; }
    int height() const { return h; }
    std::string name;

    // Render module only: the GL texture name, made or refreshed on demand (0 when unusable).
    virtual unsigned GlTexture() = 0;

protected:
    int w = 0;
    int h = 0;
};

// An RGBA8 image. Pixels are rows from the bottom up, as the GPU reads them.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, bool mipChain = true);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Takes width*height*4 bytes; anything else is refused with a log line.
    void SetPixelData(const std::vector<uint8_t>& rgba);
    // Sends the pixels to the GPU on the next use.
    void Apply() { dirty = true; }
    bool bilinear = true;

    unsigned GlTexture() override;

private:
    std::vector<uint8_t> pixels;
    bool mipmaps;
    bool dirty = true;
    unsigned texture = 0;
    uint32_t generation = 0;
};

}  // namespace Engine
