/*
 * Looks for an arena that can be spawned, from the looped table position onwards with wrap-around.
 * Spawn tracks the run of failures and the retry delay, while SpawnFromTable probes the table and
 * remembers bad positions across calls. ReportUnusable keeps the log short.
 */
#include "arena/tables/ArenaSpawner.h"

#include "arena/Level.h"
#include "arena/tables/LevelTable.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

#include <algorithm>

Level* ArenaSpawner::Spawn(const LevelTable* table, int levelIndex, Engine::Transform* parent)
{
    Level* level = table ? SpawnFromTable(*table, levelIndex, parent) : nullptr;
    if (level) {
        failing = false;
        retryDelay = FirstRetryDelay;
        return level;
    }
    if (failing) {
        // The first failure of a run leaves the delay at 1 s; the next ones give 2, 4, 8, 16 and
        // then 30.
        retryDelay = std::min(retryDelay * 2.0f, LongestRetryDelay);
    } else {
        Engine::Log::Error(fmt::format("no arena for level {}; trying again", levelIndex));
        failing = true;
    }
    return nullptr;
}

Level* ArenaSpawner::SpawnFromTable(const LevelTable& table, int levelIndex, Engine::Transform* parent)
{
    const size_t count = table.levelNames.size();
    if (count == 0) {
        if (!failing) Engine::Log::Error("LevelTable.Instantiate() : the table has no level names");
        return nullptr;
    }
    // Marks are kept by position, so a changed number of names discards them all.
    if (unusable.size() != count) unusable.assign(count, false);
    const size_t first = static_cast<size_t>(table.GetActualLevelIndex(levelIndex));
    int probes = 0;
    // Marked positions don't count as probes, so each try gets further: 3000 missing names are
    // used up in tries of 1024, 1024 and 952.
    for (size_t k = 0; k < count && probes < MaxProbesPerSpawn; ++k) {
        const size_t position = (first + k) % count;
        if (unusable[position]) continue;
        ++probes;
        std::string path;
        auto prefab = table.FindLevelPrefab(position, path);
        // The component is checked on the template, so an unsuitable prefab is never instantiated.
        if (prefab && prefab->root().GetComponent<Level>())
            return Engine::Instantiate(*prefab, parent)->GetComponent<Level>();
        unusable[position] = true;
        ReportUnusable(path, !prefab);
    }
    return nullptr;
}

void ArenaSpawner::ReportUnusable(const std::string& path, bool missing)
{
    ++failuresLogged;
    if (failuresLogged <= MaxLoggedFailures)
        Engine::Log::Error(missing ? "can't open " + path : "can't open " + path + ": it is not an arena");
    else if (failuresLogged == MaxLoggedFailures + 1)
        Engine::Log::Error("more arenas of the level table can't be opened; they are skipped without a line each");
}
