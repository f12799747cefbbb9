#pragma once
// Building blocks of what the desktop stand-ins draw over the game: an overlay canvas above every
// game canvas, rounded panels, labels and buttons, placed on a 1080 x 1920 reference.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/graphics/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
namespace UI {
class Canvas;
class Image;
class RectTransform;
class Sprite;
}  // namespace UI
}  // namespace Engine

namespace Engine::Services {

// The stand-ins' canvases draw above the game's and the app service's (31000), as an SDK's own
// views cover the app: the app's emergency button is reachable only once an ad's view is gone.
constexpr int kOverlaySortingOrder = 32000;

const Color kOverlayInk{0.11f, 0.12f, 0.16f};
const Color kOverlayMuted{0.42f, 0.44f, 0.5f};
const Color kOverlayAccent{0.98f, 0.5f, 0.13f};

// Makes the object the root of an overlay canvas.
UI::Canvas* MakeOverlayCanvas(SceneObject* root);
SceneObject* Child(SceneObject* parent, const std::string& name);
// A full-size child that takes every press (so nothing under it reacts), dimmed.
SceneObject* Backdrop(SceneObject* parent, const std::string& name, float alpha);
// Anchor, pivot and position together: the element hangs from that point of its parent.
UI::RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size);
UI::Image* Panel(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                 std::shared_ptr<UI::Sprite> sprite, Color color);
UI::Image* RoundedPanel(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                        Vector2 size, Color color);
// Text filling its parent.
UI::Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size,
                UI::TextAnchor alignment, Color color);
// Text in a band: anchored at its top centre, y units down from the parent's top.
UI::Text* Line(SceneObject* parent, const std::string& name, int size, Color color, float y, Vector2 band);
void MakeButton(UI::Image* image, std::function<void()> onClick);
// A rounded accent button with a label.
UI::Image* LabelButton(SceneObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                       Vector2 position, Vector2 size, Color color, std::function<void()> onClick);

}  // namespace Engine::Services
