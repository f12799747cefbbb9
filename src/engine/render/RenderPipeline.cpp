/*
 * Keeps one process-wide render quality, sanitized on every store, with a counter that lets
 * readers notice a new setting by comparing numbers.
 */
#include "engine/render/RenderPipeline.h"

namespace Engine::RenderPipeline {

namespace {

struct State {
    RenderQuality quality = RenderQuality().Sanitized();
    uint64_t revision = 0;
};

State& Current()
{
    static State state;
    return state;
}

} // namespace

void SetActive(const RenderQuality& quality)
{
    State& s = Current();
    s.quality = quality.Sanitized();
    // Counts even when the values are unchanged.
    ++s.revision;
}

const RenderQuality& Active() { return Current().quality; }
uint64_t Revision() { return Current().revision; }

} // namespace Engine::RenderPipeline
