/*
 * Builds the scene objects of an overlay: a root canvas, then panels, text and buttons as
 * children. The larger helpers are made of the smaller ones: LabelButton makes a RoundedPanel,
 * puts a Label in it and hands its image to MakeButton. Panels and labels start out ignoring
 * presses, and MakeButton turns that back on for the image that is to be pressed.
 */
#include "engine/services/OverlayWidgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Button.h"

namespace Engine::Services {

using namespace Engine::UI;

Canvas* MakeOverlayCanvas(SceneObject* root)
{
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 1.0f;
    root->AddComponent<GraphicRaycaster>();
    return canvas;
}

SceneObject* Child(SceneObject* parent, const std::string& name)
{
    return SceneObject::Create(name, &parent->transform());
}

SceneObject* Backdrop(SceneObject* parent, const std::string& name, float alpha)
{
    SceneObject* o = Child(parent, name);
    o->AddComponent<RectTransform>()->Stretch();
    // raycastTarget keeps its default here, unlike in Panel and Label, since the backdrop has to
    // catch presses.
    o->AddComponent<Image>()->color = {0.03f, 0.04f, 0.07f, alpha};
    return o;
}

// Reuses a RectTransform that is already there, so a stretched Label can be placed again. Anchors
// and pivot share one point: with {0.5, 1} and position {0, -40} the element's top centre lies 40
// units below the parent's. As the two anchors coincide, sizeDelta is the plain size.
RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto* r = o->GetComponent<RectTransform>();
    if (!r) r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

Image* Panel(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
             std::shared_ptr<Sprite> sprite, Color color)
{
    SceneObject* o = Child(parent, name);
    Place(o, anchor, position, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = ImageType::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Image* RoundedPanel(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    Color color)
{
    return Panel(parent, name, anchor, position, size, Sprite::RoundedRect(96, 96, 40), color);
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size, TextAnchor alignment,
            Color color)
{
    SceneObject* o = Child(parent, name);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// y goes into anchoredPosition unchanged, so a band 880 units below the top is asked for with
// -880.
Text* Line(SceneObject* parent, const std::string& name, int size, Color color, float y, Vector2 band)
{
    Text* t = Label(parent, name, "", size, TextAnchor::MiddleCenter, color);
    Place(&t->gameObject(), {0.5f, 1.0f}, {0, y}, band);
    return t;
}

void MakeButton(Image* image, std::function<void()> onClick)
{
    // Panel turned this off; without it the button would get no presses.
    image->raycastTarget = true;
    auto* button = image->gameObject().AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick.Subscribe(std::move(onClick));
}

Image* LabelButton(SceneObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color, std::function<void()> onClick)
{
    Image* image = RoundedPanel(parent, name, anchor, position, size, color);
    // The font size follows the button's height: 150 units high gives 60, 120 gives 48.
    Label(&image->gameObject(), "Label", label, static_cast<int>(size.y * 0.4f), TextAnchor::MiddleCenter,
          Color::white());
    MakeButton(image, std::move(onClick));
    return image;
}

}  // namespace Engine::Services
