#pragma once
// A real arena outside the game: one arena template spawned and started as the driver does, and
// stepped as its fixed step does (the arena, then the physics). The fighter lab and the tests
// measure the arena's own damage dispatch and effects on it.

#include "arena/Level.h"
#include "engine/physics/scene/Rigidbody.h"
#include "fighters/PlayerSettings.h"

#include <string_view>

class Player;

struct ArenaEquipment {
    std::string_view heroSword; // "Swords/…"; empty keeps the fighter's default
    std::string_view enemySword;
    std::string_view hitEffect = "Scenes/Effects/HitSpark";
    std::string_view lethalEffect = "Scenes/Effects/Wound";
    Morvek::HyperCasual::IVibrator* vibrator = nullptr;
};

class ArenaStage {
public:
    // A fresh scene and physics world holding the arena; Arena() is null when it can't be spawned.
    explicit ArenaStage(std::string_view arenaPath = "Levels/Arena01", const ArenaEquipment& equipment = {});
    ~ArenaStage();
    ArenaStage(const ArenaStage&) = delete;
    ArenaStage& operator=(const ArenaStage&) = delete;

    Level* Arena() const { return level; }
    Player* Hero() const;
    Player* Enemy() const;
    // One fixed step of the arena and the physics.
    void Step();
    // Holds the attacker's sword still, level and across the fighter, with the middle of its blade
    // in the target part (both made kinematic): every blade collider that reaches the part touches
    // it through real contacts. Called before each step.
    void HoldBladeIn(Player& attacker, Engine::Rigidbody& target);

private:
    PlayerSettings settings;
    Level* level = nullptr;
};
