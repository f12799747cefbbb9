#pragma once
// Follows a sword goal path with one fighter on a bare stage and measures how far the controlled
// blade point stays from the goal. Shared by the fighter lab and the tests.

#include "fighters/Player.h"
#include "fighters/lab/JointGaps.h"
#include "fighters/lab/SwordPaths.h"

#include <functional>
#include <vector>

namespace SwordTracking {

struct Figures {
    double sumSq = 0, max = 0;
    int samples = 0;
    float pelvisYMin = 10, pelvisXMin = 10, pelvisXMax = -10;
    Spread jointGaps;  // the widest joint gap of each sample
    double Rms() const;
};

// Called after every path step with the clock after the step and the goal at that time.
using StepTrace = std::function<void(float t, const Player& fighter, Engine::Vector3 goal)>;

// Stands a second, starts the sword control 70% along the blade, brings the goal slowly to the
// path's start and lets the fighter settle there (a drawn stroke starts from a still sword), then
// follows the path for duration seconds. Errors are sampled from measureFrom on, each against the
// goal at the same time: after a step the clock reads t + dt and so does the goal compared.
Figures Follow(const SwordPaths::Path& path, float duration, float measureFrom, const StepTrace& trace = {});

// The circle of radius 1 at sword speed around (0.5, 1.4, 0), measured over four turns after the first.
Figures FollowCircle(const StepTrace& trace = {});
// The typical drawn arc across an opponent 1.6 m ahead, from measureFrom seconds on; also gives
// the stroke's duration.
Figures FollowStroke(float measureFrom, float& duration);

}  // namespace SwordTracking
