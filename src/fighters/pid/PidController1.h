#pragma once

#include "fighters/pid/PidSettings.h"

// Scalar PID. Reads the shared gains on every update, so a tuning change applies at once.
class PidController1 {
public:
    explicit PidController1(const PidSettings& settings) : settings(&settings) {}
    // The gains are kept by reference: a temporary record would dangle.
    explicit PidController1(PidSettings&&) = delete;

    float Update(float x, float r, float deltaTime);
    void ResetError();
    float ErrorSum() const { return eSum; }

private:
    float prevE = 0.0f;
    float eSum = 0.0f;
    const PidSettings* settings;
};
