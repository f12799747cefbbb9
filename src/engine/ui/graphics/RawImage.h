#pragma once
// A texture drawn over the element's rectangle (render textures, captures), optionally
// through a material of its own.

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/UiMaterial.h"

#include <memory>

namespace Engine::UI {

class RawImage : public Graphic {
public:
    static void DescribeFields(FieldBuilder<RawImage>& f);

    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<UiMaterial> customMaterial;

    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    Texture* mainTexture() const override { return texture.get(); }
    const UiMaterial* material() const override { return customMaterial.get(); }
    // Sizes the rectangle to the texture's pixels.
    void SetNativeSize();
};

}  // namespace Engine::UI
