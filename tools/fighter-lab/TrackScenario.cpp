#include "Figures.h"
#include "Scenarios.h"
#include "fighters/lab/DuelStage.h"
#include "fighters/lab/FighterProbe.h"
#include "fighters/lab/SwordPaths.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

struct TrackFigures {
    double sumSq = 0, max = 0;
    int samples = 0;
    float pelvisYMin = 10, pelvisXMax = -10, pelvisXMin = 10;
    double Rms() const { return samples ? std::sqrt(sumSq / samples) : 0.0; }
};

// Stands a second, starts the sword control at the path's start, and follows the path for
// duration seconds; errors are sampled from measureFrom on.
TrackFigures Follow(const SwordPaths::Path& path, float duration, float measureFrom)
{
    DuelStage stage;
    Player* fighter = stage.Spawn("Fighters/Hero", 0.0f);
    TrackFigures f;
    if (!fighter) return f;
    stage.Start();
    for (int i = 0; i < 50; ++i) stage.Step();
    // The control point sits 70% along the blade; the goal first runs straight from there to the
    // path's start at sword speed, as a drawn stroke begins where the player touches.
    const Vector3 hand = fighter->SwordHandPosition();
    const Vector3 grip = hand + (fighter->SwordTipPosition() - hand) * 0.7f;
    fighter->OnStartPlay(grip);
    const float leadIn = Vector3::Distance(grip, path(0)) / SwordPaths::kSwordSpeed;
    for (float t = 0; t < leadIn; t += 0.02f) {
        fighter->MoveSword(Vector3::Lerp(grip, path(0), t / leadIn));
        stage.Step();
    }
    for (float t = 0; t < duration; t += 0.02f) {
        fighter->MoveSword(path(t));
        stage.Step();
        if (t < measureFrom) continue;
        // The goal the control saw this step, against where the control point got to.
        const double err = Vector3::Distance(fighter->SwordControlPoint(), path(t));
        f.sumSq += err * err;
        f.max = std::max(f.max, err);
        ++f.samples;
        const Vector3 pelvis = fighter->CenterPosition();
        f.pelvisYMin = std::min(f.pelvisYMin, pelvis.y);
        f.pelvisXMax = std::max(f.pelvisXMax, pelvis.x);
        f.pelvisXMin = std::min(f.pelvisXMin, pelvis.x);
    }
    return f;
}

}  // namespace

void RunTrack()
{
    const float period = 2.0f * 3.14159265f / SwordPaths::kSwordSpeed;
    const TrackFigures circle = Follow(SwordPaths::Circle({0.5f, 1.4f, 0}, 1.0f, SwordPaths::kSwordSpeed), 5 * period, period);
    PrintFigure("track_circle_rms", circle.Rms());
    PrintFigure("track_circle_max", circle.max);
    PrintFigure("track_circle_pelvis_y_min", circle.pelvisYMin);
    PrintFigure("track_circle_pelvis_x_range", circle.pelvisXMax - circle.pelvisXMin);

    float duration = 0;
    const auto stroke = SwordPaths::Stroke(SwordPaths::ArcAcross(0.0f, 1.6f), SwordPaths::kSwordSpeed, duration);
    const TrackFigures arc = Follow(stroke, duration, 0.0f);
    PrintFigure("track_stroke_rms", arc.Rms());
    PrintFigure("track_stroke_max", arc.max);
    PrintFigure("track_stroke_pelvis_y_min", arc.pelvisYMin);
    PrintFigure("track_stroke_duration_s", duration);
}
