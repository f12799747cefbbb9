#pragma once

#include "fighters/pid/PidSettings.h"

// One PID update for error e; shared by the scalar and the vector controller so both round alike.
inline float PidStep(float e, float& prevE, float& eSum, const PidSettings& gains, float deltaTime)
{
    // The integral term lags one update: it uses the sum from before this error.
    float output = gains.kp * e + gains.ki * eSum;
    eSum += (e + prevE) * 0.5f * deltaTime;
    if (deltaTime > 0.0f) output += gains.kd * (e - prevE) / deltaTime;
    prevE = e;
    return output;
}
