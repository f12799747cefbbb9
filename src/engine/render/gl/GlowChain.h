#pragma once
// Private to the render module: the cheap glow behind emissive and additive surfaces.
// The scene's alpha is the glow mask; it is extracted at quarter size, blurred there and
// again at eighth size (one pass each), and the two halos are added back in the composite.

#include "engine/render/gl/FrameBuffers.h"
#include "engine/render/gl/ProgramCache.h"

namespace Engine::Gl {

class GlowChain {
public:
    // Leaves the two blurred levels in near() and far(). False when a program is missing.
    bool Run(ProgramCache& programs, const ColorBuffer& scene, unsigned emptyVao);
    unsigned near() const { return quarterB.texture(); }
    unsigned far() const { return eighthA.texture(); }

private:
    ColorBuffer quarterA, quarterB, eighthA;
};

}  // namespace Engine::Gl
