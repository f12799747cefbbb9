#pragma once
// Every clip the game plays, by sound name, with what it should sound like.

#include "Dsp.h"

#include <span>

namespace Synth {

struct Recipe {
    const char* name;
    const char* sound; // a word picture, printed by the tool and kept in the report
    Buffer (*make)();
};

std::span<const Recipe> AllRecipes();

// One group of recipes per file.
Buffer LaserZap03();
Buffer LaserZap08();
Buffer LaserZap04();
Buffer LaserFun04();
Buffer LaserSmall03();
Buffer LaserBoom01();
Buffer RifleLaserShot02();
Buffer NeonHumLoop();
Buffer SparksInterferenceLoop();
Buffer HandFirework();
Buffer SceneChangeWhoosh();
Buffer ButtonTap();
Buffer ButtonAccept();
Buffer ButtonCancel();
Buffer GroundImpact();
Buffer DuelMusicLoop();

} // namespace Synth
