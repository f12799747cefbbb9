#pragma once
// How many GPU objects (textures, buffers, vertex arrays, frame and render buffers, shaders,
// programs) the current context holds: flat over a long run, or something leaks.

namespace Engine {

int LiveGpuObjectCount();

}  // namespace Engine
