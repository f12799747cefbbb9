/*
 * Passes on the count of live objects that the GL layer keeps.
 */
#include "engine/render/GpuObjects.h"

#include "engine/gl/GlApi.h"

namespace Engine {

int LiveGpuObjectCount() { return Gl::LiveObjectCount(); }

}  // namespace Engine
