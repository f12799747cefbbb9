/*
 * Drives two fighters' sword goals along opposed ellipses and prints the contact counts the stage
 * gathered, together with the main hit points each fighter has left.
 */
#include "Figures.h"
#include "Scenarios.h"
#include "fighters/lab/DuelStage.h"

#include <cmath>

using namespace Engine;

// Two fighters swinging their swords into each other for four seconds.
void RunClash()
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.7f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.7f);
    // A fighter that cannot be spawned ends the scenario without printing any figure.
    if (!hero || !enemy) return;
    stage.Start();
    for (int i = 0; i < 50; ++i) stage.Step();
    hero->OnStartPlay(hero->SwordTipPosition());
    enemy->OnStartPlay(enemy->SwordTipPosition());
    for (int i = 0; i < 200; ++i) {
        // The goals start at opposite heights, 1.9 for the hero and 0.7 for the enemy. At 6 and 7
        // radians per second they drift apart in phase by one radian each second, so the swords do
        // not keep repeating the same meeting.
        const float t = i * 0.02f;
        hero->MoveSword({0.3f * std::sin(6 * t), 1.3f + 0.6f * std::cos(6 * t), 0});
        enemy->MoveSword({-0.3f * std::sin(7 * t), 1.3f - 0.6f * std::cos(7 * t), 0});
        stage.Step();
    }
    const DuelEvents& e = stage.Events();
    PrintFigure("clash_blade_contacts", e.clashes);
    PrintFigure("clash_damage_contacts_begun", e.hits);
    PrintFigure("clash_damage_steps_on_victims", e.stays);
    PrintFigure("clash_own_or_ground_contacts_ignored", e.selfContacts);
    PrintFigure("clash_hero_main_hp", hero->MainHp());
    PrintFigure("clash_enemy_main_hp", enemy->MainHp());
}
