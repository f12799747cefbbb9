// fighter-lab <stand|track|damage|clash|ragdoll|bench|all>: fighter scenarios on the real content.
// fighter-lab trace: the circle of "track" step by step, as CSV.
// fighter-lab shot FILE.png [--guard|--legless]: two fighters facing each other, rendered offscreen
// (mid-swing, en garde before the cut, or after the enemy's legs were cut with its sword still up).

#include "Scenarios.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "arena/ArenaRegistration.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The lab is built into the build's tools/fighter-lab/ folder; the content it reads is the
// build's assets/ folder a few levels up. SD_ASSET_DIR still wins when set.
void FindBuildAssets()
{
    if (const char* env = std::getenv("SD_ASSET_DIR"); env && *env) return;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    for (std::filesystem::path dir = exe.parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets" / "Fighters", ec)) {
            Engine::Paths::SetAssetRoot(dir / "assets");
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Only the figures on the terminal; what goes wrong still shows.
    Engine::Log::SetPrintLevel(Engine::LogType::Warning);
    FindBuildAssets();
    struct Scenario {
        const char* name;
        void (*run)();
        bool inAll;
    };
    const Scenario scenarios[] = {{"stand", RunStand, true}, {"track", RunTrack, true},  {"trace", RunTrace, false},
                                  {"damage", RunDamage, true}, {"clash", RunClash, true}, {"ragdoll", RunRagdoll, true},
                                  {"bench", RunBench, true}};
    RegisterArenaTypes();  // the damage figures are taken in a real arena
    const char* which = argc > 1 ? argv[1] : "all";
    if (std::strcmp(which, "shot") == 0) {
        const char* mode = argc > 3 ? argv[3] : "";
        const ShotMoment moment = std::strcmp(mode, "--guard") == 0     ? ShotMoment::Guard
                                  : std::strcmp(mode, "--legless") == 0 ? ShotMoment::Legless
                                                                        : ShotMoment::Swing;
        return RunShot(argc > 2 ? argv[2] : "fighters.png", moment);
    }
    const bool all = std::strcmp(which, "all") == 0;
    bool ran = false;
    for (const Scenario& s : scenarios) {
        if ((all && s.inAll) || std::strcmp(which, s.name) == 0) {
            s.run();
            ran = true;
        }
    }
    if (!ran) {
        fmt::print(stderr, "usage: fighter-lab <stand|track|trace|damage|clash|ragdoll|bench|all> | shot FILE.png [--guard|--legless]\n");
        return 2;
    }
    return 0;
}
