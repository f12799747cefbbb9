/*
 * Plays the arenas of the level table one after the other and gathers their round records. Play
 * opens the main scene once to learn the table's name, then opens it again for each play and has
 * Autoplay run a single round on it. World and PlayerPrefs are shared by the whole program, so
 * plays can't overlap, and each opening wipes the stored preferences. A failure ends the run early
 * and returns what was gathered so far.
 */
#include "game/autoplay/BalanceRun.h"

#include "arena/tables/LevelTable.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Main.h"
#include "game/autoplay/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr const char* MainScenePath = "Scenes/Main";

// A fresh world on a fresh save that starts at the given level; the driver, or null (logged).
Main* OpenFresh(uint32_t seed, int levelIndex)
{
    Engine::World::Reset(seed);
    Engine::PlayerPrefs::DeleteAll();
    // The level is stored after the wipe and before the scene loads, so that the driver finds it
    // when it starts.
    Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, levelIndex);
    Engine::Scene scene = Engine::LoadSceneAdditive(MainScenePath);
    if (!scene.IsValid()) {
        Engine::Log::Error(fmt::format("balance: can't load {}", MainScenePath));
        return nullptr;
    }
    Engine::SceneManager::SetActiveScene(scene);
    Main* main = Engine::FindObjectOfType<Main>();
    if (!main) Engine::Log::Error("balance: the scene has no Main");
    return main;
}

} // namespace

uint32_t BalanceRun::PlaySeed(uint32_t seed, int level, int play)
{
    // splitmix32-style mixing: neighbouring plays get unrelated seeds.
    uint32_t x = seed ^ (static_cast<uint32_t>(level) * 0x9E3779B9u) ^ (static_cast<uint32_t>(play) * 0x85EBCA6Bu);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Clearing the top bit keeps the seed within a signed int, which Play needs for the scatter.
    // Seed, level and play all 0 mix to 0 and so give 1.
    return x & 0x7FFFFFFFu ? x & 0x7FFFFFFFu : 1u;
}

BalanceRun BalanceRun::Play(Engine::Runtime& runtime, const BalanceOptions& options)
{
    BalanceRun run;
    // The clamp works on 64 bits before narrowing, so a huge request can't wrap round: 1500
    // becomes 1000, and -3 becomes 1.
    run.plays = static_cast<int>(std::clamp<int64_t>(options.plays, 1, BalanceOptions::MaxPlays));
    if (options.plays > BalanceOptions::MaxPlays)
        Engine::Log::Warning(fmt::format("balance: {} plays per arena is more than {}; playing {}", options.plays,
                                         BalanceOptions::MaxPlays, BalanceOptions::MaxPlays));
    const Main* first = OpenFresh(options.seed, 0);
    if (!first) return run;
    // Copied now because the next OpenFresh resets the world this driver belongs to.
    run.levelTable = first->defaultLevelTableName;
    const std::optional<LevelTable> table = LevelTable::Load(run.levelTable);
    if (!table || table->levelNames.empty()) {
        Engine::Log::Error("balance: no level table to play (" + run.levelTable + ")");
        Engine::World::Reset(options.seed);
        return run;
    }

    bool stopped = false;
    for (size_t position = 0; position < table->levelNames.size() && !stopped; ++position) {
        // The entry is added before the template is looked up, so a missing arena keeps its place
        // in the results.
        ArenaPlays& arena = run.arenas.emplace_back();
        arena.level = static_cast<int>(position);
        arena.arena = table->levelNames[position];
        std::string path;
        if (!table->FindLevelPrefab(position, path)) {
            arena.missing = true;
            Engine::Log::Warning("balance: " + path + " is missing; the arena is not played");
            continue;
        }
        for (int play = 0; play < run.plays && !stopped; ++play) {
            const uint32_t seed = PlaySeed(options.seed, arena.level, play);
            if (!OpenFresh(seed, arena.level)) {
                stopped = true;
                break;
            }
            AutoplayOptions ao;
            ao.rounds = 1;
            ao.strategy = options.strategy;
            ao.scatter = options.scatter;
            ao.scatter.seed = static_cast<int>(seed);
            ao.afterFrame = options.afterFrame;
            std::vector<RoundRecord> rounds = Autoplay::Run(runtime, ao);
            // No record back means there is nothing to go on with, so the remaining arenas are
            // skipped too.
            if (rounds.empty()) stopped = true;
            for (RoundRecord& r : rounds)
                arena.rounds.push_back(std::move(r));
        }
    }
    // Missing arenas don't count against completeness.
    run.complete = !stopped;
    // Nothing of the last play is left running for whoever comes next.
    Engine::World::Reset(options.seed);
    return run;
}
