/*
 * Holds the table that ties each sound name to its description and to the function that renders
 * it. AllRecipes hands out a view of that table, and main walks it in order, calling make and
 * writing the result under the name plus ".wav". A clip without a row here is therefore never
 * written, and names have to be unique and usable as file names.
 */
#include "Recipes.h"

namespace Synth {

std::span<const Recipe> AllRecipes()
{
    // Static storage keeps the rows alive after the return; the span only points at them.
    static const Recipe recipes[] = {
        {"sci-fi_weapon_blaster_laser_boom_zap_03", "falling FM zap 2.6 kHz to 180 Hz over a short sub thump",
         LaserZap03},
        {"sci-fi_weapon_blaster_laser_boom_zap_08", "fast buzzy zap, ring-modulated square sweep 3.5 kHz to 250 Hz",
         LaserZap08},
        {"sci-fi_weapon_blaster_laser_boom_zap_04", "rise-and-fall electric zap with a 30 Hz stutter and a boom",
         LaserZap04},
        {"sci-fi_weapon_blaster_laser_fun_04", "wobbly cartoon laser over a metallic blade ring", LaserFun04},
        {"sci-fi_weapon_laser_small_03", "short bright pew 4 kHz to 900 Hz with a metal ping", LaserSmall03},
        {"sci-fi_weapon_blaster_laser_boom_01", "laser blast into a dull low boom", LaserBoom01},
        {"sci-fi_weapon_rifle_laser_shot_02", "hard crack, square laser drop and a rumbling tail", RifleLaserShot02},
        {"hum_electric_light_neon_loop_02", "seamless 120 Hz neon buzz with a slow flicker", NeonHumLoop},
        {"hum_electric_sparks_interference_loop_01", "seamless crackling arcs over a 100 Hz buzz",
         SparksInterferenceLoop},
        {"手持ち花火2", "hissing hand-held sparkler with dense crackles", HandFirework},
        {"シーン切り替え2", "airy whoosh sweeping up and back down with a rising tone", SceneChangeWhoosh},
        {"ui_button_tap", "dry 40 ms click", ButtonTap},
        {"ui_button_accept", "two rising bell notes (E6, A6)", ButtonAccept},
        {"ui_button_cancel", "two falling soft notes (A5, E5)", ButtonCancel},
        {"ground_impact_thud", "low body-on-ground thump with a little dirt", GroundImpact},
        {"bgm_duel_loop", "8 s seamless 120 BPM loop in A minor: kick, hats, bass and arpeggio", DuelMusicLoop},
    };
    // The span takes its length from the array, so a new row needs no count changed.
    return recipes;
}

} // namespace Synth
