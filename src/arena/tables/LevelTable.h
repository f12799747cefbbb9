#pragma once
// The arena templates in play order. The level number only grows; the table loops over it.

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelTable {
    std::vector<std::string> levelNames;

    // "LevelTables/" + tableName: the JSON text first, then the serialized asset. Failures are
    // logged; none when neither form gives a table.
    static std::optional<LevelTable> Load(std::string_view tableName);

    // Negative level numbers (a damaged preference) loop backwards instead of indexing outside.
    int GetLoopCount(int levelIndex) const;
    int GetActualLevelIndex(int levelIndex) const;

    // Spawns "Levels/" + the looped name under parent and returns its LevelComponent; null (logged)
    // when the table is empty or the template is missing or lacks that component.
    template <class LevelComponent>
    LevelComponent* Instantiate(int levelIndex, Engine::Transform* parent) const
    {
        std::string path;
        auto prefab = LoadLevelPrefab(levelIndex, path);
        if (prefab && !prefab->root().GetComponent<LevelComponent>()) {
            Engine::Log::Error("can't open " + path);
            return nullptr;
        }
        return prefab ? Engine::Instantiate(*prefab, parent)->GetComponent<LevelComponent>() : nullptr;
    }

    // The template at a table position (below levelNames.size()), path receiving its resource path;
    // none when it is missing. Logs nothing: the callers say what a missing arena means to them.
    std::shared_ptr<Engine::Prefab> FindLevelPrefab(size_t position, std::string& path) const;

private:
    // The template for the looped index; path receives its resource path.
    std::shared_ptr<Engine::Prefab> LoadLevelPrefab(int levelIndex, std::string& path) const;
};
