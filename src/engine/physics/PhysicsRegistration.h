#pragma once

namespace Engine {

// Makes the physics components nameable by content (prefabs, scenes). Called once at start by
// whoever loads content; calling it again changes nothing.
void RegisterPhysicsTypes();

} // namespace Engine
