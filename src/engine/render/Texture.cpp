/*
 * Keeps an RGBA8 image in CPU memory and copies it into a GL texture on demand. SetPixel leaves
 * the dirty flag alone, so Apply must follow a batch of edits, while SetPixelData sets the flag
 * itself. GlTexture uploads when the flag is set or the GL context has been replaced.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/gl/GlApi.h"

namespace Engine {

using Gl::gl;

Texture2D::Texture2D(int width, int height, bool mipChain) : mipmaps(mipChain)
{
    w = std::max(1, width);
    h = std::max(1, height);
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
}

Texture2D::~Texture2D()
{
    // A name from an earlier context is left alone: in the current one the same number may belong
    // to another object.
    if (texture && Gl::Loaded() && generation == Gl::ContextGeneration()) gl.DeleteTextures(1, &texture);
}

void Texture2D::SetPixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    const float channels[4] = {c.r, c.g, c.b, c.a};
    // Out-of-range channels saturate: 0.2 is stored as 51, 1.7 as 255.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channels[i]) * 255.0f));
}

Color Texture2D::GetPixel(int x, int y) const
{
    // Reads outside the image return the nearest edge texel, whereas SetPixel drops such writes.
    x = Mathf::Clamp(x, 0, w - 1);
    y = Mathf::Clamp(y, 0, h - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixelData(const std::vector<uint8_t>& rgba)
{
    if (rgba.size() != pixels.size()) {
        Log::Error(fmt::format("Texture {}: {} bytes for a {}x{} image, ignored", name, rgba.size(), w, h));
        return;
    }
    pixels = rgba;
    dirty = true;
}

unsigned Texture2D::GlTexture()
{
    if (!Gl::Loaded()) return 0;
    // The old name died with its context; the CPU copy lets the image be uploaded again.
    if (texture && generation != Gl::ContextGeneration()) texture = 0;
    if (!texture) {
        gl.GenTextures(1, &texture);
        generation = Gl::ContextGeneration();
        dirty = true;
    }
    if (dirty) {
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Filters are set only along with an upload, so a change to bilinear shows after the next
        // Apply.
        GLint mag = bilinear ? GL_LINEAR : GL_NEAREST;
        GLint min = mipmaps ? (bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
        dirty = false;
    }
    return texture;
}

}  // namespace Engine
