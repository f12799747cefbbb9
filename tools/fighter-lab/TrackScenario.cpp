#include "Figures.h"
#include "Scenarios.h"
#include "fighters/lab/SwordTracking.h"

#include <fmt/format.h>

using namespace Engine;

void RunTrack()
{
    const SwordTracking::Figures circle = SwordTracking::FollowCircle();
    PrintFigure("track_circle_rms", circle.Rms());
    PrintFigure("track_circle_max", circle.max);
    PrintFigure("track_circle_pelvis_y_min", circle.pelvisYMin);
    PrintFigure("track_circle_pelvis_x_range", circle.pelvisXMax - circle.pelvisXMin);

    float duration = 0;
    const SwordTracking::Figures arc = SwordTracking::FollowStroke(0.0f, duration);
    PrintFigure("track_stroke_rms", arc.Rms());
    PrintFigure("track_stroke_max", arc.max);
    PrintFigure("track_stroke_pelvis_y_min", arc.pelvisYMin);
    PrintFigure("track_stroke_duration_s", duration);
    // Without the first two steps, in which a still sword cannot yet have caught a goal that left at 10 m/s.
    const SwordTracking::Figures moving = SwordTracking::FollowStroke(0.04f, duration);
    PrintFigure("track_stroke_rms_after_start", moving.Rms());
    PrintFigure("track_stroke_max_after_start", moving.max);
}

// Per-step log of the circle: goal, control point, tip, hand, pelvis and the error, as CSV.
void RunTrace()
{
    fmt::print("t,goal_x,goal_y,goal_z,control_x,control_y,control_z,tip_x,tip_y,tip_z,hand_x,hand_y,hand_z,"
               "pelvis_x,pelvis_y,pelvis_z,err\n");
    SwordTracking::FollowCircle([](float t, const Player& f, Vector3 goal) {
        const Vector3 control = f.SwordControlPoint();
        fmt::print("{:.2f}", t);
        for (Vector3 v : {goal, control, f.SwordTipPosition(), f.SwordHandPosition(), f.CenterPosition()})
            fmt::print(",{:.3f},{:.3f},{:.3f}", v.x, v.y, v.z);
        fmt::print(",{:.3f}\n", Vector3::Distance(control, goal));
    });
}
