#pragma once

#include "engine/math/Vector3.h"
#include "fighters/pid/PidSettings.h"

// Three independent scalar PIDs sharing one set of gains.
class PidController3 {
public:
    explicit PidController3(const PidSettings& settings) : settings(&settings) {}
    explicit PidController3(PidSettings&&) = delete;  // kept by reference

    Engine::Vector3 Update(Engine::Vector3 x, Engine::Vector3 r, float deltaTime);
    void ResetError();
    Engine::Vector3 ErrorSum() const { return eSum; }

private:
    Engine::Vector3 prevE;
    Engine::Vector3 eSum;
    const PidSettings* settings;
};
