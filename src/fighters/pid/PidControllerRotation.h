#pragma once

#include "fighters/pid/PidControllerAxis.h"

// Pitch, yaw and roll controllers on one set of gains; the output is their sum.
class PidControllerRotation {
public:
    explicit PidControllerRotation(const PidSettings& settings)
        : pitchController(settings), yawController(settings), rollController(settings)
    {
    }
    explicit PidControllerRotation(PidSettings&&) = delete;  // kept by reference

    Engine::Vector3 Update(Engine::Quaternion q, Engine::Vector3 forwardWorld, Engine::Vector3 upWorld,
                           float deltaTime);
    void ResetError();
    // (pitch integral, yaw integral, roll integral)
    Engine::Vector3 ErrorSum() const;

private:
    PidControllerPitch pitchController;
    PidControllerYaw yawController;
    PidControllerRoll rollController;
};
