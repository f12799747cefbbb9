#pragma once
// The render quality in force for the screen, as the app's services choose it at run time.
// The render system hands it to its renderer whenever it changes; until something sets it, a
// renderer keeps the quality it was given.

#include "engine/render/RenderQuality.h"

#include <cstdint>

namespace Engine::RenderPipeline {

void SetActive(const RenderQuality& quality);
const RenderQuality& Active();
// Grows with every SetActive; 0 while nothing was set.
uint64_t Revision();

} // namespace Engine::RenderPipeline
