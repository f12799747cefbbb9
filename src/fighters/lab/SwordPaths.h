#pragma once
// Sword goal paths for the lab and the tests, at the game's sword speed.

#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace SwordPaths {

constexpr float kSwordSpeed = 10.0f;  // units of path per second, as the game driver moves the sword

using Path = std::function<Engine::Vector3(float t)>;

// A circle in the plane z = 0, starting at its top and turning towards +x, at speed units/s.
Path Circle(Engine::Vector3 center, float radius, float speed);
// A natural cubic spline through points, timed by chord length at speed units/s; also gives its duration.
Path Stroke(std::vector<Engine::Vector3> points, float speed, float& duration);
// A typical drawn stroke: an arc from high behind the fighter down across the opponent at x = opponentX.
std::vector<Engine::Vector3> ArcAcross(float fighterX, float opponentX);

}  // namespace SwordPaths
