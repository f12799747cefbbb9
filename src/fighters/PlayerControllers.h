/*
 * Keeps the feedback controllers that hold a fighter's pelvis, legs, feet, head and sword hand to
 * their goals. The fixed update feeds each a current and a wanted pose with the time step, and
 * applies the result as an acceleration.
 */
#pragma once
// The nine controllers of one fighter, each reading its gains from the shared settings.

#include "fighters/Player.h"

struct Player::Controllers {
    explicit Controllers(const Settings& s)
        : pelvisPosition(s.pelvisPositionPidSettings), pelvisRotation(s.pelvisRotationPidSettings),
          leftLegPosition(s.legPositionPidSettings), rightLegPosition(s.legPositionPidSettings),
          head(s.headPidSettings), leftFootRotation(s.footRotationPidSettings),
          rightFootRotation(s.footRotationPidSettings), swordPosition(s.swordPositionPidSettings),
          swordRotation(s.swordRotationPidSettings)
    {
    }
    PidController3 pelvisPosition;
    PidControllerRotation pelvisRotation;
    // Both legs share one set of gains but need a controller each, or one foot's error history
    // would disturb the other.
    PidController3 leftLegPosition;
    PidController3 rightLegPosition;
    PidControllerRotation head;
    PidControllerRotation leftFootRotation;
    PidControllerRotation rightFootRotation;
    PidController3 swordPosition;
    PidControllerRotation swordRotation;
};
