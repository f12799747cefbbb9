#pragma once
// The balance run: every arena of the level table played a number of times by the bot. Each play
// starts from a fresh world and a fresh, throwaway save standing on that arena's level, so no play
// leans on another and the same seed plays the same rounds. The caller points the data folder at
// a scratch one first: the saves the game makes meanwhile must not land on the player's progress.

#include "game/autoplay/DuelBot.h"
#include "game/autoplay/RoundReport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

struct BalanceOptions {
    // More plays than this per arena are cut to it (logged): twelve arenas at this count are
    // already about ten minutes of bot play.
    static constexpr int MaxPlays = 1000;

    int64_t plays = 1; // per arena, as asked for
    uint32_t seed = 1;
    DuelBot::Strategy strategy = DuelBot::Strategy::Aim;
    // How far a player's strokes stray from the bot's aim; the seed is drawn per play.
    DuelBot::Scatter scatter{0.3f, 20.0f, 1};
    // As AutoplayOptions::afterFrame: false ends the run early.
    std::function<bool(float frameSeconds)> afterFrame;
};

struct ArenaPlays {
    int level = 0;        // the level number that plays it: its position in the table
    std::string arena;    // the name the table gives
    bool missing = false; // no template "Levels/" + arena, so never played
    std::vector<RoundRecord> rounds;
};

struct BalanceRun {
    std::string levelTable; // the table's name; empty when the scene names none or it can't load
    int plays = 0;          // per arena, after the cap
    std::vector<ArenaPlays> arenas;
    bool complete = false; // every arena that exists was played `plays` times

    // Plays on the main scene ("Scenes/Main"), which this loads and resets itself.
    static BalanceRun Play(Engine::Runtime& runtime, const BalanceOptions& options);
    // The per-play seed: spread over the arena and play numbers, never 0 (0 would take the clock).
    static uint32_t PlaySeed(uint32_t seed, int level, int play);
};
