/*
 * Measures how closely a lone fighter's sword follows a moving goal. Follow lets the fighter
 * stand, brings the sword slowly to the start of the path, holds it there, then runs the path and
 * samples after each step from measureFrom on. FollowCircle and FollowStroke supply it with
 * ready-made paths.
 */
#include "fighters/lab/SwordTracking.h"

#include "fighters/lab/DuelStage.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace SwordTracking {

namespace {

// Path time per stage step; it must equal the step the stage simulates, or the goal would move at
// the wrong speed.
constexpr float kStep = 0.02f;
constexpr float kWindUpSpeed = 2.0f;
constexpr int kSettleSteps = 15;

void Sample(Figures& f, const Player& fighter, Vector3 goal, const JointGaps& gaps)
{
    f.jointGaps.Add(gaps.Widest());
    const double err = Vector3::Distance(fighter.SwordControlPoint(), goal);
    // Only the sum of squares is kept here; Rms divides by the sample count and takes the root.
    f.sumSq += err * err;
    f.max = std::max(f.max, err);
    ++f.samples;
    const Vector3 pelvis = fighter.CenterPosition();
    f.pelvisYMin = std::min(f.pelvisYMin, pelvis.y);
    f.pelvisXMin = std::min(f.pelvisXMin, pelvis.x);
    f.pelvisXMax = std::max(f.pelvisXMax, pelvis.x);
}

}  // namespace

double Figures::Rms() const { return samples ? std::sqrt(sumSq / samples) : 0.0; }

Figures Follow(const SwordPaths::Path& path, float duration, float measureFrom, const StepTrace& trace)
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    Figures f;
    if (!fighter) return f;
    stage.Start();
    const JointGaps gaps(*fighter);
    for (int i = 0; i < 50; ++i) stage.Step();
    const Vector3 hand = fighter->SwordHandPosition();
    const Vector3 grip = hand + (fighter->SwordTipPosition() - hand) * 0.7f;
    fighter->OnStartPlay(grip);
    // A start 0.5 away takes 0.25 s, which is 13 steps. If the grip is already there, the loop is
    // skipped and never divides by zero.
    const float windUp = Vector3::Distance(grip, path(0)) / kWindUpSpeed;
    for (float t = 0; t < windUp; t += kStep) {
        fighter->MoveSword(Vector3::Lerp(grip, path(0), t / windUp));
        stage.Step();
    }
    for (int i = 0; i < kSettleSteps; ++i) {
        fighter->MoveSword(path(0));
        stage.Step();
    }
    for (float t = 0; t < duration; t += kStep) {
        fighter->MoveSword(path(t));
        stage.Step();
        // The goal of the step just run is one step behind by now and would flatter a lagging sword.
        const Vector3 goal = path(t + kStep);
        if (trace) trace(t + kStep, *fighter, goal);
        if (t >= measureFrom) Sample(f, *fighter, goal, gaps);
    }
    return f;
}

Figures FollowCircle(const StepTrace& trace)
{
    // One lap of the unit circle takes about 0.63 s; five are run and the first is left
    // unmeasured.
    const float period = 2.0f * 3.14159265f / SwordPaths::kSwordSpeed;
    return Follow(SwordPaths::Circle({0.5f, 1.4f, 0}, 1.0f, SwordPaths::kSwordSpeed), 5 * period, period, trace);
}

Figures FollowStroke(float measureFrom, float& duration)
{
    // Stroke fills in duration, so it has to run before Follow reads it.
    const auto stroke = SwordPaths::Stroke(SwordPaths::ArcAcross(0.0f, 1.6f), SwordPaths::kSwordSpeed, duration);
    return Follow(stroke, duration, measureFrom);
}

}  // namespace SwordTracking
