#pragma once
// Where an element is on the screen, as the pointer's hits see it: the middle of its rect, through
// its root canvas (a world-space one through its camera). None while it is not shown, or outside
// any canvas.

#include "engine/math/Vector2.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

std::optional<Vector2> ScreenPointOf(const SceneObject& element);

}  // namespace Engine::UI
