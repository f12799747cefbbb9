/*
 * Reads posture figures and a pose fingerprint from a fighter; only Shove changes anything.
 * Heights are judged against LastPelvisGoal, not a fixed height.
 */
#include "fighters/lab/FighterProbe.h"

#include <cmath>
#include <cstring>

using namespace Engine;

namespace FighterProbe {

float PelvisHeightError(const Player& fighter, const Player::Settings&)
{
    return fighter.CenterPosition().y - fighter.LastPelvisGoal().y;
}

float TorsoLeanDegrees(const Player& fighter)
{
    return Vector3::Angle(fighter.man->Parts().Chest()->rotation() * Vector3::up(), Vector3::up());
}

bool Fallen(const Player& fighter)
{
    // With a pelvis goal at 1.0, the fighter counts as fallen below 0.5.
    return fighter.CenterPosition().y < 0.5f * fighter.LastPelvisGoal().y;
}

// Impulse over mass is the change in velocity: 10 N·s on 5 kg adds 2 m/s.
void Shove(Rigidbody& body, Vector3 impulse) { body.SetVelocity(body.velocity() + impulse / body.mass); }

std::uint64_t PoseHash(const Player& fighter)
{
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the raw floats
    auto mix = [&](float v) {
        std::uint32_t bits;
        // Hashing the bits rather than the value makes even 0 and -0 differ.
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    for (const Man::Body& body : fighter.man->Rigidbodies()) {
        if (!body) continue;
        const Vector3 p = body->position();
        const Quaternion q = body->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
    }
    return hash;
}

}  // namespace FighterProbe
