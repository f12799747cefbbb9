/*
 * Builds a fixed set of scene objects under one canvas root and hands back pointers to the few
 * that callers inspect. Build makes the root first, then adds panels through AddPanel, which
 * positions them with Place, and labels through AddText, which fills the parent panel. Children
 * are attached as they are created, so the order of calls is also the sibling order. The helpers
 * hand out raw pointers and the result frees nothing; the screenshot test clears the scene with
 * SceneManager::Reset.
 */
#pragma once
// A HUD-like screen canvas for the screenshot test and the UI pass benchmark: a top bar with
// the level caption (Japanese included), a score, a pause button, a row of blade-colour dots
// and a big play button, on a 1080 x 1920 reference scaled to the screen.

#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Button.h"

#include <string>

namespace HudTestCanvas {

using namespace Engine;
using namespace Engine::UI;

// Anchor and pivot are the same point, so position is the offset between that point on the parent
// and on the child. With anchor {0.5, 1} and position {0, -40} the child is centred with its top
// edge 40 below the parent's top.
inline RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

// The text covers its whole parent, so alignment alone decides where the letters sit. It is no
// raycast target, which leaves hits on a labelled button to the button's own image.
inline Text* AddText(SceneObject* parent, const std::string& name, const std::string& text, int size, TextAnchor a,
                     Color color)
{
    SceneObject* o = SceneObject::Create(name, &parent->transform());
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = a;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// Slicing keeps the corners of a small sprite from being stretched when it fills a wide panel.
inline Image* AddPanel(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                       std::shared_ptr<Sprite> sprite, Color color)
{
    SceneObject* o = SceneObject::Create(name, &parent->transform());
    Place(o, anchor, position, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = ImageType::Sliced;
    image->color = color;
    return image;
}

// Plain pointers to objects of the scene; they must not be used after those objects are gone.
struct Hud {
    Canvas* canvas = nullptr;
    Image* playButton = nullptr;
    Text* caption = nullptr;
    Text* playLabel = nullptr;
    Image* dots[5] = {};
};

inline Hud Build()
{
    Hud hud;
    SceneObject* root = SceneObject::Create("HUD");
    root->AddComponent<RectTransform>();
    hud.canvas = root->AddComponent<Canvas>();
    hud.canvas->referenceResolution = {1080, 1920};
    hud.canvas->matchWidthOrHeight = 1.0f;

    // Two sprites serve all the panels, and each panel's tint tells them apart.
    auto panel = Sprite::RoundedRect(96, 96, 40);
    auto dot = Sprite::Circle(64);
    Image* bar = AddPanel(root, "TopBar", {0.5f, 1.0f}, {0, -40}, {1800, 170}, panel, {0.08f, 0.09f, 0.13f, 0.72f});
    hud.caption = AddText(&bar->gameObject(), "Caption", "LEVEL 12  レベル", 72, TextAnchor::MiddleLeft,
                          Color::white());
    // On a stretched rect sizeDelta is added to the parent's size: 1800 - 90 = 1710 wide, which
    // keeps the text off the bar's end.
    hud.caption->gameObject().GetComponent<RectTransform>()->sizeDelta = {-90, 0};
    AddText(&bar->gameObject(), "Score", "SCORE 4210", 60, TextAnchor::MiddleRight, {1.0f, 0.84f, 0.3f});
    // Child 1 is the score because the caption was added before it; a new child ahead of it would
    // be resized instead. The narrower rect, 1500 of 1800, makes room for the pause button, which
    // reaches 30 + 120 = 150 in from the right edge.
    bar->gameObject().transform().GetChild(1)->gameObject().GetComponent<RectTransform>()->sizeDelta = {-300, 0};
    Image* pause = AddPanel(&bar->gameObject(), "Pause", {1.0f, 0.5f}, {-30, 0}, {120, 120}, dot, {1, 1, 1, 0.9f});
    pause->gameObject().AddComponent<Button>()->targetGraphic = pause;
    AddText(&pause->gameObject(), "Glyph", "II", 56, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.14f});

    const Color blades[5] = {{0.2f, 0.5f, 1.0f}, {0.2f, 0.85f, 0.35f}, {0.65f, 0.3f, 0.95f}, {0.95f, 0.25f, 0.25f},
                             {1.0f, 0.85f, 0.2f}};
    // The centres run from -260 to 260 in steps of 130, so dots 90 wide have gaps of 40. Their
    // bottom at 420 clears the play button, which spans 130 to 350.
    for (int i = 0; i < 5; ++i) {
        hud.dots[i] = AddPanel(root, "Blade" + std::to_string(i), {0.5f, 0.0f},
                               {static_cast<float>(i - 2) * 130.0f, 420}, {90, 90}, dot, blades[i]);
    }

    hud.playButton = AddPanel(root, "Play", {0.5f, 0.0f}, {0, 130}, {720, 220}, panel, {0.98f, 0.45f, 0.16f, 1.0f});
    hud.playButton->gameObject().AddComponent<Button>()->targetGraphic = hud.playButton;
    hud.playLabel = AddText(&hud.playButton->gameObject(), "Label", "TAP TO DUEL", 84, TextAnchor::MiddleCenter,
                            Color::white());
    return hud;
}

}  // namespace HudTestCanvas
