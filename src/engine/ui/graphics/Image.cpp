/*
 * Turns a sprite and a rectangle into tinted quads: one stretched over the whole rectangle, or up
 * to nine when a sprite is sliced along its borders.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/UiMesh.h"
#include "engine/ui/layout/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

void Image::DescribeFields(FieldBuilder<Image>& f)
{
    f.Inherit<Graphic>().Field("sprite", &Image::sprite).Field("type", &Image::type);
}

void Image::SetNativeSize()
{
    RectTransform* r = rectTransform();
    if (!r || !sprite) return;
    // Anchors at a single point leave no stretched span, so sizeDelta is then the size itself.
    r->anchorMax = r->anchorMin;
    r->sizeDelta = sprite->rect().size();
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    if (sprite && type == ImageType::Sliced) {
        AddSliced(mesh, rect);
        return;
    }
    Vector2 uvMin = sprite ? sprite->uvMin() : Vector2();
    Vector2 uvMax = sprite ? sprite->uvMax() : Vector2(1.0f, 1.0f);
    mesh.AddQuad(rect.min(), rect.max(), uvMin, uvMax, drawColor());
}

void Image::AddSliced(UiMesh& mesh, const Rect& rect) const
{
    const SpriteBorder& b = sprite->border();
    // Borders shrink together when the rectangle is smaller than both of them.
    float sx = std::min(1.0f, rect.width / std::max(b.left + b.right, 1e-4f));
    // A height of 10 with borders of 8 and 8 gives 10 / 16 = 0.625: each shrinks to 5 and the
    // middle row vanishes. The small floor prevents division by zero when there are no borders.
    float sy = std::min(1.0f, rect.height / std::max(b.bottom + b.top, 1e-4f));
    const float xs[4] = {rect.x, rect.x + b.left * sx, rect.x + rect.width - b.right * sx, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b.bottom * sy, rect.y + rect.height - b.top * sy, rect.y + rect.height};
    Vector2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    Vector2 uvPerPixel = Vector2(uv1.x - uv0.x, uv1.y - uv0.y);
    uvPerPixel = {uvPerPixel.x / sprite->rect().width, uvPerPixel.y / sprite->rect().height};
    // These cuts use the full borders even where the drawn ones shrink, so corners are scaled down
    // rather than cropped.
    const float us[4] = {uv0.x, uv0.x + b.left * uvPerPixel.x, uv1.x - b.right * uvPerPixel.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + b.bottom * uvPerPixel.y, uv1.y - b.top * uvPerPixel.y, uv1.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Absent borders and a vanished middle leave empty cells.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, drawColor());
        }
    }
}

}  // namespace Engine::UI
