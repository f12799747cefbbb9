#pragma once

namespace Engine {

// Makes the UI components (and the render ones they draw with) nameable by content, and fonts
// loadable. Calling it again changes nothing.
void RegisterUiTypes();

} // namespace Engine
