#pragma once
// Plays rounds of the loaded main scene with the bot on the engine's own frame loop (the caller's
// runtime starts each frame's input and runs the event system, as the app does) and records
// each round: level, arena, outcome, game time, parts cut and the warnings logged meanwhile.

#include "game/autoplay/DuelBot.h"
#include "game/autoplay/RoundReport.h"

#include <functional>
#include <vector>

namespace Engine {
class Runtime;
}

struct AutoplayOptions {
    int rounds = 1;
    DuelBot::Strategy strategy = DuelBot::Strategy::Aim;
    DuelBot::Scatter scatter;
    DuelBot::Rewards rewards = DuelBot::Rewards::Decline;
    // A round that has not ended after this much game time, arena or not, stops the run (recorded
    // as an error).
    float maxRoundSeconds = 60.0f;
    float frameSeconds = 1.0f / 60.0f;
    // When set, each frame lasts what this returns instead (a window's real clock, so the game
    // sees the frame rate the machine really reaches).
    std::function<float()> nextFrameSeconds;
    // Called after every frame with its length (the app mixes the frame's sound there);
    // returning false ends the run early (the player closed the window).
    std::function<bool(float frameSeconds)> afterFrame;
};

class Autoplay {
public:
    // A round's record keeps this many log lines and counts the rest.
    static constexpr size_t MaxErrorsPerRound = 100;

    // The main scene must be loaded; its driver starts on the first frame.
    static std::vector<RoundRecord> Run(Engine::Runtime& runtime, const AutoplayOptions& options);
    // Parses "aim" / "miss"; false for anything else.
    static bool ParseStrategy(const std::string& name, DuelBot::Strategy& strategy);
};
