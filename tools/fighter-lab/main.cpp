// fighter-lab <stand|track|damage|clash|bench|all>: fighter scenarios on the real content.

#include "Scenarios.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstring>
#include <utility>

int main(int argc, char** argv)
{
    const std::pair<const char*, void (*)()> scenarios[] = {
        {"stand", RunStand}, {"track", RunTrack}, {"damage", RunDamage}, {"clash", RunClash}, {"bench", RunBench}};
    const char* which = argc > 1 ? argv[1] : "all";
    bool ran = false;
    for (auto [name, run] : scenarios) {
        if (std::strcmp(which, "all") == 0 || std::strcmp(which, name) == 0) {
            run();
            ran = true;
        }
    }
    if (!ran) {
        fmt::print(stderr, "usage: fighter-lab <stand|track|damage|clash|bench|all>\n");
        return 2;
    }
    return 0;
}
