#pragma once
// Measurements on a fighter for the lab and the tests.

#include "fighters/Player.h"

namespace FighterProbe {

// Pelvis height minus the standing goal of the control (stride taken from the feet goals).
float PelvisHeightError(const Player& fighter, const Player::Settings& settings);
// Angle between the chest's up axis and world up.
float TorsoLeanDegrees(const Player& fighter);
// True when the pelvis is below half the standing height.
bool Fallen(const Player& fighter);
// An impulse (N·s) on a body's centre of mass.
void Shove(Engine::Rigidbody& body, Engine::Vector3 impulse);
// A hash of every body pose of the fighter, bit-exact.
std::uint64_t PoseHash(const Player& fighter);

}  // namespace FighterProbe
