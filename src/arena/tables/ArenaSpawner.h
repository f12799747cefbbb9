#pragma once
// Spawns the arena for a level number. An arena that can't be spawned must neither stop the game
// nor move the player on: the arenas after it in the table stand in, and the level number stays.
// A damaged table (empty, or thousands of missing names) costs a few log lines and no stall, not
// a scan and a line per name every round: positions found unusable are remembered, only the
// first few are logged, one try looks at no more than MaxProbesPerSpawn new names (a missing
// file costs the disk a lookup, and a million of them took 40 s), and a round with no arena at
// all is retried after a growing wait.

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
class Level;
struct LevelTable;

class ArenaSpawner {
public:
    static constexpr int MaxLoggedFailures = 8;
    static constexpr int MaxProbesPerSpawn = 1024;
    static constexpr float FirstRetryDelay = 1.0f;
    static constexpr float LongestRetryDelay = 30.0f;

    // The spawned arena under parent, or null (logged once per run of failures) when the table is
    // missing or none of its arenas can be spawned.
    Level* Spawn(const LevelTable* table, int levelIndex, Engine::Transform* parent);
    // Game seconds to wait before trying again after Spawn gave nothing; doubles with each failure
    // in a row up to LongestRetryDelay.
    float RetryDelay() const { return retryDelay; }

private:
    Level* SpawnFromTable(const LevelTable& table, int levelIndex, Engine::Transform* parent);
    void ReportUnusable(const std::string& path, bool missing);

    std::vector<bool> unusable;  // by table position
    int failuresLogged = 0;
    bool failing = false;
    float retryDelay = FirstRetryDelay;
};
