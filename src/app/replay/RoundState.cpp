/*
 * Boils the live fighters down to one digest and lists the digests of the asset files a round
 * relies on. The recorder stores both with each round; the content digests are later compared with
 * the installed files before a replay.
 */
#include "app/replay/RoundState.h"

#include "app/replay/Recording.h"
#include "arena/Level.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Paths.h"
#include "fighters/Player.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The raw bytes go in, not rounded text, so a difference in the last bit changes the digest, and 0
// and -0 count as different.
void Append(std::string& bytes, float v)
{
    char raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    bytes.append(raw, sizeof raw);
}

// Every file in an asset folder whose name starts with the prefix, by its asset path.
void AddFiles(std::map<std::string, std::string>& out, const std::string& folder, const std::string& prefix)
{
    const auto dir = Engine::Paths::AssetRoot() / folder;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().filename().string().rfind(prefix, 0) == 0)
            files.push_back(entry.path());
    for (const auto& file : files) {
        // A file that can't be read is left out. The map orders by path, so the order the folder
        // is listed in does not matter.
        if (auto bytes = Engine::DurableFile::Read(file))
            out[folder + "/" + file.filename().string()] = DigestOf(*bytes);
    }
}

}  // namespace

std::string RoundStateDigest(const Level& level)
{
    // The order of fighters and values is part of the digest: reordering them or adding one makes
    // digests already recorded stop matching.
    std::string bytes;
    for (const auto& handle : level.Players()) {
        const Player* p = handle.get();
        if (!p) continue;
        const Player::Hp& hp = p->HitPoints();
        for (float v : {hp.main, hp.head, hp.rightHand, hp.leftHand, hp.rightForearm, hp.leftForearm,
                        hp.rightUpperArm, hp.leftUpperArm, hp.rightLeg, hp.leftLeg, hp.rightFoot, hp.leftFoot})
            Append(bytes, v);
        const Engine::Vector3 c = p->CenterPosition();
        for (float v : {c.x, c.y, c.z}) Append(bytes, v);
    }
    return DigestOf(bytes);
}

std::map<std::string, std::string> RoundContent(const std::string& arena)
{
    std::map<std::string, std::string> content;
    // "Arena03" and its stored enemy path "Arena03_bin.bytes".
    if (!arena.empty() && arena.find('/') == std::string::npos) AddFiles(content, "Levels", arena);
    // An empty prefix matches every file directly in the folder; subfolders are not entered.
    for (const char* folder : {"Swords", "Fighters", "Helmets", "EquipTables", "LevelTables"}) AddFiles(content, folder, "");
    AddFiles(content, "Scenes", "Main.");
    return content;
}
