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
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    const float hx = static_cast<float>(width) * 0.5f, hy = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float px = std::fabs(static_cast<float>(x) + 0.5f - hx) - (hx - radius);
            float py = std::fabs(static_cast<float>(y) + 0.5f - hy) - (hy - radius);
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
    if ((rect_.width <= 0.0f || rect_.height <= 0.0f) && texture_) {
        rect_ = {0.0f, 0.0f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    }
}

std::shared_ptr<Sprite> Sprite::RoundedRect(int width, int height, int radius)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    float r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    return std::make_shared<Sprite>(ShapeTexture(width, height, r), Rect{}, SpriteBorder{r, r, r, r});
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter)
{
    diameter = std::max(diameter, 1);
    return std::make_shared<Sprite>(ShapeTexture(diameter, diameter, static_cast<float>(diameter) * 0.5f));
}

std::shared_ptr<Sprite> Sprite::EdgeVignette(int border)
{
    border = std::max(border, 1);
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

Vector2 Sprite::uvMin() const
{
    if (!texture_) return {};
    return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vector2 Sprite::uvMax() const
{
    if (!texture_) return {1.0f, 1.0f};
    return {(rect_.x + rect_.width) / static_cast<float>(texture_->width()),
            (rect_.y + rect_.height) / static_cast<float>(texture_->height())};
}

}  // namespace Engine::UI
