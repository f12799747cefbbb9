/*
 * Lists the tuning fields for the engine's field table and loads the finished record from a
 * prefab. The tables nest as the data does: the holder lists the settings, which list the hit
 * points and the gains of each controller. Load takes the record off the prefab's root and falls
 * back to the defaults in the header.
 */
#include "fighters/PlayerSettings.h"

#include "engine/scene/FieldTable.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

using namespace Engine;

void PidSettings::DescribeFields(FieldBuilder<PidSettings>& f)
{
    f.Field("kp", &PidSettings::kp).Field("ki", &PidSettings::ki).Field("kd", &PidSettings::kd);
}

// One value serves both sides of the body: PlayerHp copies each limb's points to its left and
// right part.
void PlayerSettings::Hp::DescribeFields(FieldBuilder<Hp>& f)
{
    f.Field("main", &Hp::main)
        .Field("head", &Hp::head)
        .Field("upperArm", &Hp::upperArm)
        .Field("forearm", &Hp::forearm)
        .Field("hand", &Hp::hand)
        .Field("leg", &Hp::leg)
        .Field("foot", &Hp::foot);
}

// The table knows only what is listed here, so a new tuning value needs an entry as well as its
// member. The keys repeat the member names letter for letter, odd spellings included.
void PlayerSettings::DescribeFields(FieldBuilder<PlayerSettings>& f)
{
    f.Field("pelvisPositionY", &PlayerSettings::pelvisPositionY)
        .Field("pelvisPositionYSowrdFactor", &PlayerSettings::pelvisPositionYSowrdFactor)
        .Field("pelvisForwardY", &PlayerSettings::pelvisForwardY)
        .Field("defaultStride", &PlayerSettings::defaultStride)
        .Field("frontStrideFactor", &PlayerSettings::frontStrideFactor)
        .Field("rearStrideFactor", &PlayerSettings::rearStrideFactor)
        .Field("strideHandLag", &PlayerSettings::strideHandLag)
        .Field("stanceErrorLimit", &PlayerSettings::stanceErrorLimit)
        .Field("airborneHeight", &PlayerSettings::airborneHeight)
        .Field("stanceEaseIn", &PlayerSettings::stanceEaseIn)
        .Field("dyingSpeed", &PlayerSettings::dyingSpeed)
        .Field("attack", &PlayerSettings::attack)
        .Field("velocitySmoothingForSe", &PlayerSettings::velocitySmoothingForSe)
        .Field("swordForceLimit", &PlayerSettings::swordForceLimit)
        .Field("straightArmReach", &PlayerSettings::straightArmReach)
        .Field("hp", &PlayerSettings::hp)
        .Field("swordPositionPidSettings", &PlayerSettings::swordPositionPidSettings)
        .Field("swordRotationPidSettings", &PlayerSettings::swordRotationPidSettings)
        .Field("legPositionPidSettings", &PlayerSettings::legPositionPidSettings)
        .Field("pelvisPositionPidSettings", &PlayerSettings::pelvisPositionPidSettings)
        .Field("pelvisRotationPidSettings", &PlayerSettings::pelvisRotationPidSettings)
        .Field("headPidSettings", &PlayerSettings::headPidSettings)
        .Field("footRotationPidSettings", &PlayerSettings::footRotationPidSettings);
}

void PlayerSettingsHolder::DescribeFields(FieldBuilder<PlayerSettingsHolder>& f)
{
    f.Field("settings", &PlayerSettingsHolder::settings);
}

// A missing prefab or holder is not an error to the caller, who gets a usable record either way,
// for example main at 0.3 and attack at 1.
PlayerSettings PlayerSettings::Load(std::string_view path)
{
    auto prefab = Resources::Load<Prefab>(path);
    if (!prefab) return {};  // Resources logged why
    // Only the root is searched; a holder on a child object counts as missing.
    const auto* holder = prefab->root().GetComponent<PlayerSettingsHolder>();
    if (!holder) {
        Log::Warning(fmt::format("{}: no PlayerSettingsHolder on the root; default fighter settings used", path));
        return {};
    }
    // Returned by value, so the caller's record does not depend on the prefab staying loaded.
    return holder->settings;
}

