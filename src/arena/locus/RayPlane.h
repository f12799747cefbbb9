#pragma once
// Where a camera ray crosses a plane of constant z (the fighters stand near z = 0).

#include "engine/math/Ray.h"

namespace RayPlane {

inline float ParameterAtZ(const Engine::Ray& ray, float z) { return (z - ray.origin.z) / ray.direction.z; }
inline Engine::Vector3 PointAtZ(const Engine::Ray& ray, float z) { return ray.GetPoint(ParameterAtZ(ray, z)); }

}  // namespace RayPlane
