#pragma once
// Procedural meshes with the phone engine's default sizes, centred on the origin.
// Front faces wind clockwise as seen from outside, normals point out. The default tessellation
// suits parts a few dozen pixels across (ragdoll limbs); software rasterisers pay per triangle.

#include "engine/render/Mesh.h"

#include <memory>

namespace Engine::Primitives {

// Along y: total height 2 (hemispheres included), radius 0.5.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 5);
std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
// Along y: height 2, radius 0.5, with caps.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
// In the xz plane facing +y: 10 x 10 units in 10 x 10 quads.
std::shared_ptr<Mesh> Plane(float size = 10.0f, int quads = 10);

}  // namespace Engine::Primitives
