/*
 * Measures how steadily one fighter stands, first undisturbed for a minute and then after a shove
 * to the chest. Stand does the stepping and adds its samples to the figures it is given, so a
 * fresh set is used for each phase. The phases run on the same stage one after another, each
 * starting from the pose the last one left.
 */
#include "Figures.h"
#include "Scenarios.h"
#include "fighters/lab/DuelStage.h"
#include "fighters/lab/FighterProbe.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

struct StandFigures {
    float errMax = 0, errSum = 0, leanMax = 0;
    int samples = 0;
};

// Runs seconds of standing, sampling the pelvis height error and torso lean after the first second.
void Stand(DuelStage& stage, Player& fighter, float seconds, float fromTime, StandFigures& f)
{
    for (int i = 0, n = static_cast<int>(seconds / 0.02f); i < n; ++i) {
        stage.Step();
        // Steps before fromTime still run but are not sampled, which keeps the initial settling
        // out of the figures.
        if (stage.Time() < fromTime) continue;
        const float err = std::fabs(FighterProbe::PelvisHeightError(fighter, stage.Settings()));
        f.errMax = std::max(f.errMax, err);
        f.errSum += err;
        f.leanMax = std::max(f.leanMax, FighterProbe::TorsoLeanDegrees(fighter));
        ++f.samples;
    }
}

}  // namespace

void RunStand()
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    if (!fighter) return;
    stage.Start();
    StandFigures f;
    Stand(stage, *fighter, 60.0f, 1.0f, f);
    PrintFigure("stand_pelvis_err_max", f.errMax);
    // The lower bound of 1 avoids dividing by zero if no step was sampled.
    PrintFigure("stand_pelvis_err_mean", f.errSum / std::max(f.samples, 1));
    PrintFigure("stand_torso_lean_deg_max", f.leanMax);

    // A 300 N·s shove on the chest, then two seconds to recover.
    FighterProbe::Shove(*fighter->man->Parts().Chest(), {300.0f, 0, 0});
    StandFigures after;
    // Passing the current time samples from the first step on, so the peak right after the shove
    // is caught.
    Stand(stage, *fighter, 3.0f, stage.Time(), after);
    PrintFigure("shove_pelvis_err_max", after.errMax);
    PrintFigure("shove_torso_lean_deg_max", after.leanMax);
    // Separate figures keep that peak out: these cover only the fourth second after the shove.
    StandFigures settled;
    Stand(stage, *fighter, 1.0f, stage.Time(), settled);
    PrintFigure("shove_settled_pelvis_err_max", settled.errMax);
    PrintFigure("shove_fell", FighterProbe::Fallen(*fighter) ? 1 : 0);
}
