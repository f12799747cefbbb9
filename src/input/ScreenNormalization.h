#pragma once
// Pixel positions divided by the shorter side of the screen, so one gesture measures the
// same on any resolution.

#include "engine/math/Vector2.h"

namespace Morvek {

Engine::Vector2 NormalizeScreenPosition(Engine::Vector2 screenPosition);

}  // namespace Morvek
