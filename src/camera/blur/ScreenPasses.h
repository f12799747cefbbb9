#pragma once
// What is drawn after the main camera's picture, in every frame the game draws: the blurred
// captures under way (they take the picture just drawn), then the canvases over it.

namespace Engine {
class RenderSystem;
namespace UI {
class UiPass;
}
} // namespace Engine

namespace Morvek {

// Returns the camera hook's id.
int AddScreenPasses(Engine::RenderSystem& system, Engine::UI::UiPass& ui);

} // namespace Morvek
