#pragma once
// A sprite drawn over the element's rectangle, tinted by the colour. Sliced images keep the
// sprite's borders at their pixel size (rounded panels and buttons of any size).

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Sprite.h"

#include <memory>

namespace Engine::UI {

enum class ImageType { Simple = 0, Sliced = 1 };

class Image : public Graphic {
public:
    static void DescribeFields(FieldBuilder<Image>& f);

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    Texture* mainTexture() const override { return sprite ? sprite->texture() : nullptr; }

private:
    void AddSliced(UiMesh& mesh, const Rect& rect) const;
};

}  // namespace Engine::UI
