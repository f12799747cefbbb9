#pragma once
// Single-axis orientation controllers: each measures one angle between the body's own axes and a
// wanted world direction, and returns a world-space angular acceleration about one local axis.

#include "engine/math/Quaternion.h"
#include "fighters/pid/PidController1.h"

// The shared part: an inner scalar controller that drives the measured angle to zero.
class PidControllerAxis {
public:
    void ResetError() { innerController.ResetError(); }
    float ErrorSum() const { return innerController.ErrorSum(); }

protected:
    explicit PidControllerAxis(const PidSettings& settings) : innerController(settings) {}
    PidController1 innerController;
};

// Turns local +z towards the wanted forward in the local y-z plane (about local x).
class PidControllerPitch : public PidControllerAxis {
public:
    explicit PidControllerPitch(const PidSettings& settings) : PidControllerAxis(settings) {}
    explicit PidControllerPitch(PidSettings&&) = delete;  // kept by reference
    Engine::Vector3 Update(Engine::Quaternion q, Engine::Vector3 forwardWorld, float deltaTime);
};

// Turns local +z towards the wanted forward in the local x-z plane (about local y). The forward is
// not normalised: a longer vector gives proportionally more authority.
class PidControllerYaw : public PidControllerAxis {
public:
    explicit PidControllerYaw(const PidSettings& settings) : PidControllerAxis(settings) {}
    explicit PidControllerYaw(PidSettings&&) = delete;  // kept by reference
    Engine::Vector3 Update(Engine::Quaternion q, Engine::Vector3 forwardWorld, float deltaTime);
};

// Turns local +y towards the wanted up in the local x-y plane (about local z).
class PidControllerRoll : public PidControllerAxis {
public:
    explicit PidControllerRoll(const PidSettings& settings) : PidControllerAxis(settings) {}
    explicit PidControllerRoll(PidSettings&&) = delete;  // kept by reference
    Engine::Vector3 Update(Engine::Quaternion q, Engine::Vector3 upWorld, float deltaTime);
};
