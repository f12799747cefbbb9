/*
 * Steers pitch and yaw by the wanted forward and roll by the wanted up. All three work from the
 * same q and return world-space vectors, so plain addition combines them without a further
 * rotation.
 */
#include "fighters/pid/PidControllerRotation.h"

using Engine::Quaternion;
using Engine::Vector3;

Vector3 PidControllerRotation::Update(Quaternion q, Vector3 forwardWorld, Vector3 upWorld, float deltaTime)
{
    Vector3 pitch = pitchController.Update(q, forwardWorld, deltaTime);
    Vector3 yaw = yawController.Update(q, forwardWorld, deltaTime);
    Vector3 roll = rollController.Update(q, upWorld, deltaTime);
    return pitch + yaw + roll;
}

void PidControllerRotation::ResetError()
{
    pitchController.ResetError();
    yawController.ResetError();
    rollController.ResetError();
}

Vector3 PidControllerRotation::ErrorSum() const
{
    return {pitchController.ErrorSum(), yawController.ErrorSum(), rollController.ErrorSum()};
}
