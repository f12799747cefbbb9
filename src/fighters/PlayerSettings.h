#pragma once
// The one tuning record shared by every fighter (Player::Settings), its hit-point part
// (Player::Settings::Hp) and a fighter's own hit points (Player::Hp).

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "fighters/pid/PidSettings.h"

#include <string_view>

struct PlayerSettings {
    // Seconds of blade contact at attack 1.
    struct Hp {
        float main = 0.3f;
        float head = 0.1f;
        float upperArm = 0.2f;
        float forearm = 0.2f;
        float hand = 0.1f;
        float leg = 0.2f;
        float foot = 0.1f;
        static void DescribeFields(Engine::FieldBuilder<Hp>& f);
    };

    float pelvisPositionY = 1.0f;
    float pelvisPositionYSowrdFactor = 0.2f;
    float pelvisForwardY = -0.1f;
    float defaultStride = 0.3f;
    float frontStrideFactor = 0.6666f;
    float rearStrideFactor = 0.33333f;
    // Seconds: the stride goals follow the sword hand's x through a first-order lag of this time
    // constant, so a fast swing does not drag the feet and pelvis along with every pass (0: none).
    float strideHandLag = 0.0f;
    // Metres: the most error the feet and pelvis controls act on; a goal further off is steered to
    // as if it were this far (0: no limit).
    float stanceErrorLimit = 0.0f;
    // Metres: with both feet this far above where they stand, the fighter is off the ground and its
    // feet and pelvis are left to fall instead of being pulled down (0: always pulled).
    float airborneHeight = 0.0f;
    // Seconds over which the stance's goals are blended in from where the feet and pelvis stand at
    // the start: the template is not posed at the law's first goals, and a stance taking hold at
    // once throws the body forward.
    float stanceEaseIn = 0.0f;
    float dyingSpeed = 2.0f;
    float attack = 1.0f;
    float velocitySmoothingForSe = 0.99f;
    // Newtons: the most the sword control may push the sword hand with, so that a swing cannot
    // throw its own fighter about (the push is also taken back off the torso).
    float swordForceLimit = 3000.0f;
    // Share of the straight arm's reach past which the sword push's outward part fades out, gone
    // at full reach (0: never).
    float straightArmReach = 0.0f;
    Hp hp;
    PidSettings swordPositionPidSettings;
    PidSettings swordRotationPidSettings;
    PidSettings legPositionPidSettings;
    PidSettings pelvisPositionPidSettings;
    PidSettings pelvisRotationPidSettings;
    PidSettings headPidSettings;
    PidSettings footRotationPidSettings;
    static void DescribeFields(Engine::FieldBuilder<PlayerSettings>& f);

    // The record kept by the PlayerSettingsHolder at the root of a prefab
    // ("Fighters/PlayerSettings"); defaults, with a log line, when there is none.
    static PlayerSettings Load(std::string_view path);
};

// Keeps the tuning record as content (the game driver's and the arena's templates carry one).
class PlayerSettingsHolder final : public Engine::Component {
public:
    PlayerSettings settings;
    static void DescribeFields(Engine::FieldBuilder<PlayerSettingsHolder>& f);
};

struct PlayerHp {
    float main = 0, head = 0, rightHand = 0, leftHand = 0, rightForearm = 0, leftForearm = 0;
    float rightUpperArm = 0, leftUpperArm = 0, rightLeg = 0, leftLeg = 0, rightFoot = 0, leftFoot = 0;

    PlayerHp() = default;
    explicit PlayerHp(const PlayerSettings::Hp& s)
        : main(s.main), head(s.head), rightHand(s.hand), leftHand(s.hand), rightForearm(s.forearm),
          leftForearm(s.forearm), rightUpperArm(s.upperArm), leftUpperArm(s.upperArm), rightLeg(s.leg),
          leftLeg(s.leg), rightFoot(s.foot), leftFoot(s.foot)
    {
    }
};
