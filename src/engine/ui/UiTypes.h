#pragma once
// Makes the UI components nameable by content (prefabs and scenes) and fonts loadable by
// resource path. Call once at start-up; calling again does nothing.

namespace Engine::UI {

void RegisterUiTypes();

}  // namespace Engine::UI
