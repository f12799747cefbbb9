#include "input/ScreenNormalization.h"

#include "engine/core/Application.h"

#include <algorithm>

namespace Morvek {

Engine::Vector2 NormalizeScreenPosition(Engine::Vector2 screenPosition)
{
    const int shorter = std::min(Engine::Application::screenWidth(), Engine::Application::screenHeight());
    // A zero-sized screen (minimised window) would divide by zero: leave the position as it is.
    if (shorter <= 0) return screenPosition;
    return screenPosition / static_cast<float>(shorter);
}

}  // namespace Morvek
