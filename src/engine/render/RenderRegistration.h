#pragma once

namespace Engine {

// Makes the render components nameable by content and the render asset kinds (materials,
// meshes, render quality) loadable. Calling it again changes nothing.
void RegisterRenderTypes();

} // namespace Engine
