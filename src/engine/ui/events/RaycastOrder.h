#pragma once
// How hits from all raycasters rank: raycaster priorities first (canvases before full-screen
// targets), then sorting layer and order, then draw depth within one raycaster, then distance.

#include "engine/ui/events/RaycastResult.h"

namespace Engine::UI {

// True when a ranks strictly ahead of b.
bool RanksAhead(const RaycastResult& a, const RaycastResult& b);

}  // namespace Engine::UI
