/*
 * Feeds the error r - x to PidStep, which advances prevE and eSum in place.
 */
#include "fighters/pid/PidController1.h"

#include "fighters/pid/PidStep.h"

float PidController1::Update(float x, float r, float deltaTime)
{
    return PidStep(r - x, prevE, eSum, *settings, deltaTime);
}

void PidController1::ResetError()
{
    prevE = 0.0f;
    eSum = 0.0f;
}
