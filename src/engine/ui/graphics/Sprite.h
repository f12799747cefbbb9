#pragma once
// A picture for images: a region of a texture, with borders that stay unstretched when the
// image is sliced. Procedural shapes give content simple art without image files.

#include "engine/math/Vector2.h"
#include "engine/scene/Asset.h"
#include "engine/ui/layout/Rect.h"

#include <memory>

namespace Engine {
class Texture;
}

namespace Engine::UI {

struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

class Sprite : public Asset {
public:
    static constexpr const char* AssetKind = "sprite";

    // region in texture pixels; an empty region means the whole texture.
    Sprite(std::shared_ptr<Texture> texture, Rect region = {}, SpriteBorder border = {});

    // White shapes with antialiased edges, to be tinted by the image colour. Sizes in pixels.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius);
    static std::shared_ptr<Sprite> Circle(int diameter);
    // A frame for a sliced image: opaque at the outer edge, fading to clear `border` pixels in,
    // with rounded inner corners. Stretched over a screen it darkens or tints only the edges.
    static std::shared_ptr<Sprite> EdgeVignette(int border);
    // A hand pointing up, the fingertip at (0.4, 0.98) of the sprite (x right, y up): the hint
    // that shows where to draw. `height` in pixels; the width is 0.72 of it.
    static std::shared_ptr<Sprite> PointingHand(int height);
    // A soft round light: opaque in the middle, fading smoothly to clear at the rim.
    static std::shared_ptr<Sprite> Glow(int diameter);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    const SpriteBorder& border() const { return border_; }
    // Texture coordinates of the region's corners.
    Vector2 uvMin() const;
    Vector2 uvMax() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    SpriteBorder border_;
};

}  // namespace Engine::UI
