/*
 * On waking, draws one sprite according to shape and puts it on the Image of the same object. The
 * numeric fields are read at that moment, so changing them later does not redraw the picture.
 * Glyph and hand take the size of their sprite, while the other shapes keep the size the layout
 * gives them.
 */
#include "screens/HudSprite.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Utf8.h"
#include "screens/TextSprite.h"

void HudSprite::DescribeFields(Engine::FieldBuilder<HudSprite>& f)
{
    f.Field("shape", &HudSprite::shape)
        .Field("glyph", &HudSprite::glyph)
        .Field("pixelSize", &HudSprite::pixelSize)
        .Field("radius", &HudSprite::radius)
        .Field("border", &HudSprite::border);
}

void HudSprite::Awake()
{
    auto* image = GetComponent<Engine::UI::Image>();
    if (!image) {
        Engine::Log::Warning("HudSprite: no image on " + gameObject().name());
        return;
    }
    using Engine::UI::Sprite;
    switch (shape) {
    case Shape::Glyph: {
        const auto font = Engine::UI::Font::Default();
        image->SetSprite(TextSprite::Make(font.get(), Engine::UI::DecodeUtf8(glyph), pixelSize));
        image->SetNativeSize();
        break;
    }
    case Shape::RoundedRect:
        // The side of four radii leaves a middle to stretch between the corners: radius 16 gives a
        // 64 pixel square with 32 pixels between them.
        image->SetSprite(Sprite::RoundedRect(4 * radius, 4 * radius, radius));
        image->type = Engine::UI::ImageType::Sliced;
        break;
    case Shape::PointingHand:
        image->SetSprite(Sprite::PointingHand(pixelSize));
        image->SetNativeSize();
        break;
    case Shape::EdgeVignette:
        image->SetSprite(Sprite::EdgeVignette(border));
        image->type = Engine::UI::ImageType::Sliced;
        break;
    case Shape::Glow: image->SetSprite(Sprite::Glow(pixelSize)); break;
    }
}
