/*
 * Brings the wanted direction into body space, turns its angle into a PID error by passing 0 as
 * the measured value, and rotates the result back to world space.
 */
#include "fighters/pid/PidControllerAxis.h"

#include <cmath>

using Engine::Quaternion;
using Engine::Vector3;

// atan2 already yields angles in [-pi, pi], so the error never needs wrapping.

Vector3 PidControllerPitch::Update(Quaternion q, Vector3 forwardWorld, float deltaTime)
{
    Vector3 n = (Quaternion::Inverse(q) * forwardWorld).normalized();
    // A target straight up in body space, n = (0, 1, 0), gives atan2(-1, 0) = -pi/2.
    float u = innerController.Update(0.0f, std::atan2(-n.y, n.z), deltaTime);
    // The weight fades to zero as the target nears local x, where the angle is undefined.
    return q * Vector3(std::sqrt(n.y * n.y + n.z * n.z) * u, 0.0f, 0.0f);
}

Vector3 PidControllerYaw::Update(Quaternion q, Vector3 forwardWorld, float deltaTime)
{
    Vector3 n = Quaternion::Inverse(q) * forwardWorld;
    float u = innerController.Update(0.0f, std::atan2(n.x, n.z), deltaTime);
    return q * Vector3(0.0f, std::sqrt(n.x * n.x + n.z * n.z) * u, 0.0f);
}

Vector3 PidControllerRoll::Update(Quaternion q, Vector3 upWorld, float deltaTime)
{
    Vector3 n = (Quaternion::Inverse(q) * upWorld).normalized();
    float u = innerController.Update(0.0f, std::atan2(-n.x, n.y), deltaTime);
    return q * Vector3(0.0f, 0.0f, std::sqrt(n.x * n.x + n.y * n.y) * u);
}
