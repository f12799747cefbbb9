#pragma once
// Authoring an arena's stored enemy path by drawing it: the arena is placed in the loaded main
// scene, the player draws one stroke through the game's own input path, and on release the
// stroke's points on z = 0, as the drawer recorded them, become "Levels/NAME_bin.bytes".

#include "engine/scene/Handle.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Level;
class Main;

class PathAuthoring {
public:
    enum class Status { Drawing, Written, Failed };

    // The stored path file of the arena levelPath ("Levels/NAME") under outputRoot; none (logged)
    // when the name is empty or would leave the asset root.
    static std::optional<std::filesystem::path> StoredPathFile(std::string_view levelPath,
                                                               const std::filesystem::path& outputRoot);

    // Places the arena under the loaded main scene's driver, before its first frame. Failed
    // (logged) when the scene has no driver or the arena prefab is missing or has no Level.
    PathAuthoring(std::string_view levelPath, std::filesystem::path outputFile);

    // Call after each frame: writes the file once the stroke is released.
    Status Poll();
    Status GetStatus() const { return status; }
    const std::filesystem::path& OutputFile() const { return outputFile; }

private:
    Status Fail(const std::string& message);

    std::filesystem::path outputFile;
    Main* main = nullptr;
    Engine::Handle<Level> arena;
    Status status = Status::Drawing;
};
