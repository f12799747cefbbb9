/*
 * Turns one drawn stroke into an arena's stored path file. The constructor places the arena under
 * the scene's Main, and Poll then watches that driver until it has left drawing on this very
 * arena, takes the hero's points from the locus drawer and writes them. The status leaves Drawing
 * once, for Written or Failed, and later polls just return it.
 */
#include "game/authoring/PathAuthoring.h"

#include "arena/Level.h"
#include "arena/LocusData.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/SceneObject.h"
#include "game/Main.h"

#include <system_error>

std::optional<std::filesystem::path> PathAuthoring::StoredPathFile(std::string_view levelPath,
                                                                   const std::filesystem::path& outputRoot)
{
    const std::string relative = std::string(levelPath) + "_bin.bytes";
    // The empty name needs its own test, since it would otherwise become the plausible file name
    // "_bin.bytes".
    if (levelPath.empty() || !Engine::Paths::ResolveAsset(relative)) {
        Engine::Log::Error("author-path: '" + std::string(levelPath) + "' is not a content path inside the asset root");
        return std::nullopt;
    }
    // "Levels/A" under "out" gives "out/Levels/A_bin.bytes".
    return outputRoot / std::filesystem::path(relative).lexically_normal();
}

PathAuthoring::PathAuthoring(std::string_view levelPath, std::filesystem::path file) : outputFile(std::move(file))
{
    // If this finds nothing, main stays null; Poll never uses it then, because it returns at once
    // on a Failed status.
    main = Engine::FindObjectOfType<Main>();
    if (!main) {
        Fail("author-path: the scene has no Main");
        return;
    }
    auto prefab = Engine::Resources::Load<Engine::Prefab>(std::string(levelPath));
    if (!prefab || !prefab->root().GetComponent<Level>()) {
        Fail("author-path: no arena at " + std::string(levelPath));
        return;
    }
    // An arena under the driver is the one it plays, whatever the level table and the save say.
    arena = Engine::Instantiate(*prefab, &main->transform())->GetComponent<Level>();
}

// Returns the status so that Poll can log, record and return a failure in one statement.
PathAuthoring::Status PathAuthoring::Fail(const std::string& message)
{
    Engine::Log::Error(message);
    status = Status::Failed;
    return status;
}

PathAuthoring::Status PathAuthoring::Poll()
{
    if (status != Status::Drawing) return status;
    if (!arena) return Fail("author-path: the arena is gone");
    // The stroke is complete once the driver leaves drawing for the arena it placed.
    if (main->CurrentLevel() != arena.get() || main->GetState() == Main::State::Drawing) return status;
    if (!main->locusDrawer) return Fail("author-path: the scene has no locus drawer");

    LocusData data;
    data.points = main->locusDrawer->HeroDrawnPoints();
    // Checked before the disk is touched, so too short a stroke leaves an existing file as it was.
    if (data.points.size() < 2) return Fail("author-path: the stroke needs at least two points; nothing written");
    std::error_code ec;
    // The error code keeps this call from throwing on a file system error; a folder that could not
    // be made shows up as a failed write below.
    std::filesystem::create_directories(outputFile.parent_path(), ec);
    if (!data.WriteBinaryFile(outputFile)) return Fail("author-path: nothing written");
    Engine::Log::Info("author-path: wrote " + std::to_string(data.points.size()) + " points to " + outputFile.string());
    status = Status::Written;
    return status;
}
