/*
 * Computes simple shapes as white textures whose alpha holds the picture, and maps a sprite's
 * pixel region to texture coordinates. Each factory limits its sizes, works out an alpha for every
 * pixel centre, uploads the finished buffer once and wraps the texture in a sprite. Shapes meant
 * for slicing also get borders that match their corners or fade.
 */
#include "engine/ui/graphics/Sprite.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::UI {

namespace {
// Coverage of a pixel by a rounded rectangle from its signed distance, one pixel of smoothing.
std::shared_ptr<Texture2D> ShapeTexture(int width, int height, float radius)
{
    auto texture = std::make_shared<Texture2D>(width, height, false);
    // Every byte starts at 255 and the loops write only alpha, so the colour stays white under
    // soft edges and tinting leaves no dark fringe.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    const float hx = static_cast<float>(width) * 0.5f, hy = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // px and py are measured from the centres of the corner circles and are negative
            // between them. In an 8 x 8 shape with radius 2, pixel (0, 0) gives 1.5 for both, a
            // distance of 2.12 and a coverage of 0.38.
            float px = std::fabs(static_cast<float>(x) + 0.5f - hx) - (hx - radius);
            float py = std::fabs(static_cast<float>(y) + 0.5f - hy) - (hy - radius);
            // The first term is the distance past a corner centre or straight side; the second
            // takes over inside, where both values are negative.
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f);
            float coverage = Mathf::Clamp01(radius - outside + 0.5f);
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(Mathf::RoundToInt(coverage * 255.0f));
        }
    }
    texture->SetPixelData(rgba);
    return texture;
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect region, SpriteBorder border)
    : texture_(std::move(texture)), rect_(region), border_(border)
{
    // A region empty in either direction is replaced by the whole texture. Without a texture it
    // stays as given.
    if ((rect_.width <= 0.0f || rect_.height <= 0.0f) && texture_) {
        rect_ = {0.0f, 0.0f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    }
}

std::shared_ptr<Sprite> Sprite::RoundedRect(int width, int height, int radius)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // More than half the shorter side would make the corners overlap: a 20 x 10 shape asked for
    // radius 8 gets 5. The same value becomes the border, so slicing never stretches the curves.
    float r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    return std::make_shared<Sprite>(ShapeTexture(width, height, r), Rect{}, SpriteBorder{r, r, r, r});
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter)
{
    diameter = std::max(diameter, 1);
    // With a radius of half the side no straight part remains, and the rounded rectangle becomes a
    // disc.
    return std::make_shared<Sprite>(ShapeTexture(diameter, diameter, static_cast<float>(diameter) * 0.5f));
}

std::shared_ptr<Sprite> Sprite::Glow(int diameter)
{
    diameter = std::max(diameter, 2);
    auto texture = std::make_shared<Texture2D>(diameter, diameter, false);
    std::vector<uint8_t> rgba(static_cast<size_t>(diameter) * static_cast<size_t>(diameter) * 4, 255);
    const float half = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // The distance is 1 at the middle of each side and more in the corners, which the
            // clamp turns clear. Halfway out, t is 0.5 and alpha 0.25, stored as 64.
            const float r = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
            const float t = 1.0f - Mathf::Clamp01(r);
            // Squared falloff: a bright core that melts into its surroundings without a visible edge.
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(diameter) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(Mathf::RoundToInt(t * t * 255.0f));
        }
    }
    texture->SetPixelData(rgba);
    return std::make_shared<Sprite>(std::move(texture));
}

std::shared_ptr<Sprite> Sprite::EdgeVignette(int border)
{
    border = std::max(border, 1);
    // Two fading bands and a two-pixel core: a border of 8 gives 18 pixels.
    const int size = 2 * border + 2;
    auto texture = std::make_shared<Texture2D>(size, size, false);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
    const float half = static_cast<float>(size) * 0.5f;
    const float b = static_cast<float>(border);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the clear inner square (1 pixel across), as a share of the border.
            const float px = std::max(std::fabs(static_cast<float>(x) + 0.5f - half) - 1.0f, 0.0f);
            const float py = std::max(std::fabs(static_cast<float>(y) + 0.5f - half) - 1.0f, 0.0f);
            // In the corners the distance can exceed the border, so it is clamped; this also
            // rounds the inner corners.
            const float t = Mathf::Clamp01(std::hypot(px, py) / b);
            // Eased in so the tint gathers at the very edge and the middle of the screen stays clean.
            const float alpha = t * t * (3.0f - 2.0f * t) * t;
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(Mathf::RoundToInt(alpha * 255.0f));
        }
    }
    texture->SetPixelData(rgba);
    return std::make_shared<Sprite>(std::move(texture), Rect{}, SpriteBorder{b, b, b, b});
}

namespace {
// Signed distances in units of the hand's height, y up from the bottom.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = Mathf::Clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
    return std::hypot(x - ax - dx * t, y - ay - dy * t) - r;
}

// hx and hy are half sizes that already include the rounding, so r must not exceed either of them.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r)
{
    const float px = std::fabs(x - cx) - (hx - r), py = std::fabs(y - cy) - (hy - r);
    return std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - r;
}

float Hand(float x, float y)
{
    // Keeping the smallest distance joins the overlapping parts into one silhouette without inner
    // edges.
    float d = Capsule(x, y, 0.288f, 0.62f, 0.288f, 0.924f, 0.058f);   // the index finger
    d = std::min(d, Box(x, y, 0.40f, 0.30f, 0.205f, 0.24f, 0.09f));   // the palm
    d = std::min(d, Capsule(x, y, 0.33f, 0.52f, 0.40f, 0.53f, 0.056f));  // folded fingers
    d = std::min(d, Capsule(x, y, 0.43f, 0.48f, 0.50f, 0.49f, 0.054f));
    d = std::min(d, Capsule(x, y, 0.52f, 0.42f, 0.57f, 0.43f, 0.05f));
    d = std::min(d, Capsule(x, y, 0.24f, 0.30f, 0.09f, 0.44f, 0.052f));  // the thumb
    return d;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::PointingHand(int height)
{
    height = std::max(height, 8);
    const int width = std::max(Mathf::RoundToInt(static_cast<float>(height) * 0.72f), 1);
    auto texture = std::make_shared<Texture2D>(width, height, false);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    const float h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both axes are divided by the height, which keeps the proportions. Multiplying back
            // gives a distance in pixels, so the soft edge is one pixel wide at any size: clear
            // from 0.5 outside, opaque from 0.5 inside.
            const float d = Hand((static_cast<float>(x) + 0.5f) / h, (static_cast<float>(y) + 0.5f) / h) * h;
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(0.5f - d) * 255.0f));
        }
    }
    texture->SetPixelData(rgba);
    return std::make_shared<Sprite>(std::move(texture));
}

Vector2 Sprite::uvMin() const
{
    if (!texture_) return {};
    return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vector2 Sprite::uvMax() const
{
    if (!texture_) return {1.0f, 1.0f};
    // A region at x = 16, 32 wide, in a texture 64 wide runs from 0.25 to 0.75.
    return {(rect_.x + rect_.width) / static_cast<float>(texture_->width()),
            (rect_.y + rect_.height) / static_cast<float>(texture_->height())};
}

}  // namespace Engine::UI
