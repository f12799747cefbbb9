// fighter-lab <stand|track|damage|clash|bench|all>: fighter scenarios on the real content.
// fighter-lab trace: the circle of "track" step by step, as CSV.
// fighter-lab shot FILE.png [--guard]: two fighters facing each other, rendered offscreen (mid-swing,
// or en garde before the cut).

#include "Scenarios.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstring>
#include <utility>

int main(int argc, char** argv)
{
    struct Scenario {
        const char* name;
        void (*run)();
        bool inAll;
    };
    const Scenario scenarios[] = {{"stand", RunStand, true}, {"track", RunTrack, true},  {"trace", RunTrace, false},
                                  {"damage", RunDamage, true}, {"clash", RunClash, true}, {"bench", RunBench, true}};
    const char* which = argc > 1 ? argv[1] : "all";
    if (std::strcmp(which, "shot") == 0)
        return RunShot(argc > 2 ? argv[2] : "fighters.png", !(argc > 3 && std::strcmp(argv[3], "--guard") == 0));
    const bool all = std::strcmp(which, "all") == 0;
    bool ran = false;
    for (const Scenario& s : scenarios) {
        if ((all && s.inAll) || std::strcmp(which, s.name) == 0) {
            s.run();
            ran = true;
        }
    }
    if (!ran) {
        fmt::print(stderr, "usage: fighter-lab <stand|track|trace|damage|clash|bench|all> | shot FILE.png [--guard]\n");
        return 2;
    }
    return 0;
}
