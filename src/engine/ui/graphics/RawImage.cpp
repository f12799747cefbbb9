/*
 * Stretches the part of a texture chosen by uvRect over the element's rectangle as one tinted
 * quad.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/UiMesh.h"
#include "engine/ui/layout/RectTransform.h"

namespace Engine::UI {

void RawImage::DescribeFields(FieldBuilder<RawImage>& f)
{
    f.Inherit<Graphic>().Field("uvRect", &RawImage::uvRect);
}

void RawImage::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    mesh.AddQuad(rect.min(), rect.max(), uvRect.min(), uvRect.max(), drawColor());
}

void RawImage::SetNativeSize()
{
    RectTransform* r = rectTransform();
    // Without a texture there is no size to take, so the rectangle and its anchors stay as they
    // are.
    if (!r || !texture) return;
    r->anchorMax = r->anchorMin;
    r->sizeDelta = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

}  // namespace Engine::UI

