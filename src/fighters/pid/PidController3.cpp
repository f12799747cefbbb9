/*
 * Runs PidStep once per component, each with its own entries of prevE and eSum, so one axis never
 * affects another.
 */
#include "fighters/pid/PidController3.h"

#include "fighters/pid/PidStep.h"

using Engine::Vector3;

Vector3 PidController3::Update(Vector3 x, Vector3 r, float deltaTime)
{
    Vector3 e = r - x;
    Vector3 output;
    for (int i = 0; i < 3; ++i) output[i] = PidStep(e[i], prevE[i], eSum[i], *settings, deltaTime);
    return output;
}

void PidController3::ResetError()
{
    prevE = Vector3();
    eSum = Vector3();
}
