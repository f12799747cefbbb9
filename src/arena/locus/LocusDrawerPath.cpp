// The path half of LocusDrawer: from z = 0 stroke points to a timed 3D spline.

#include "arena/LocusDrawer.h"
#include "arena/locus/RayPlane.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Physics.h"
#include "numerics/BSpline1d.h"
#include "numerics/GeometryUtil.h"
#include "numerics/NaturalCubicSpline.h"

#include <cmath>
#include <limits>

using Engine::Ray;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kRayLength = 100.0f;

// Goes through screen space and drops the screen depth, so every world point seen at the same
// pixel gives the same ray.
Ray RayThrough(const Engine::CameraProjection& camera, Vector3 world)
{
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return camera.ScreenPointToRay({screen.x, screen.y, 0.0f});
}

// The opponent hit nearest to (or, with farthest, farthest from) the ray's origin.
const Engine::RaycastHit* PickOpponentHit(const std::vector<Engine::RaycastHit>& hits, const LocusFighter& player,
                                          bool farthest)
{
    const Engine::RaycastHit* best = nullptr;
    for (const Engine::RaycastHit& hit : hits) {
        if (!player.IsOpponentBody(hit.rigidbody)) continue;
        // The comparisons are strict, so of two hits at equal distance the earlier one in the list
        // stays.
        if (!best || (farthest ? hit.distance > best->distance : hit.distance < best->distance)) best = &hit;
    }
    return best;
}

// Casts ray and keeps the chosen opponent hit as point and object; far away and none without one.
void CastForHit(const Ray& ray, const LocusFighter& player, bool farthest, std::vector<Engine::RaycastHit>& hits,
                Vector3& point, Engine::Handle<Engine::SceneObject>& object)
{
    // The list is shared between casts. When the cast below is skipped, hits left from the
    // previous ray would otherwise be picked.
    hits.clear();
    if (ray.direction.sqrMagnitude() > 0.0f) Engine::Physics::RaycastAll(ray.origin, ray.direction, kRayLength, hits);
    const Engine::RaycastHit* hit = PickOpponentHit(hits, player, farthest);
    // A miss leaves a huge placeholder point that must not enter any depth arithmetic; Make3dLocus
    // checks IsHit before it reads the points.
    point = hit ? hit->point : Vector3::one() * std::numeric_limits<float>::max();
    object = hit ? &hit->collider->gameObject() : nullptr;
}

}  // namespace

// The first sample is taken from the blade itself, not from a ray through points[0], so the path
// starts on the sword. The other points become samples by ray casts, Make3dLocus gives them all
// depth, and the spline is timed by the distance travelled along the result.
std::unique_ptr<Morvek::ISpline3d> LocusDrawer::MakeLocusSpline(const Engine::CameraProjection& camera,
                                                                 std::span<const Vector3> points,
                                                                 const LocusFighter& player) const
{
    if (points.empty()) return nullptr;
    const Vector3 hand = player.SwordHandPosition();
    const Vector3 tip = player.SwordTipPosition();
    const Vector2 h(camera.WorldToScreenPoint(hand));
    const Vector2 e(camera.WorldToScreenPoint(tip));
    const Vector2 p0(camera.WorldToScreenPoint(points[0]));
    // Fraction of the way from hand to tip, on screen, nearest to the stroke's start. With the
    // hand at (100, 100), the tip at (200, 100) and the start at (150, 130), u is 0.5 and the
    // blade point is (150, 100).
    float u = Morvek::GeometryUtil::GetNearestTimeInLineSegment(h, e - h, p0);
    if (std::isnan(u)) u = 0.0f;  // blade seen end on: start at the hand

    std::vector<Sample> samples;
    samples.reserve(points.size());
    Sample& first = samples.emplace_back();
    const Vector2 bladeScreen = h + (e - h) * u;
    first.positionZ0 = RayPlane::PointAtZ(camera.ScreenPointToRay({bladeScreen.x, bladeScreen.y, 0.0f}), 0.0f);
    // Near and far point coincide here, so the facing-dependent weight in Make3dLocus can't move
    // the start off the blade.
    first.minHitPoint = first.maxHitPoint = hand + (tip - hand) * u;
    first.minHitObject = first.maxHitObject = player.SwordObject();
    for (size_t i = 1; i < points.size(); ++i) samples.push_back(MakeLocusSample(points[i], camera, player));

    std::vector<Vector3> path = Make3dLocus(camera, samples, player.ToRight());
    std::vector<float> times(path.size(), 0.0f);
    // Time is the summed straight distance between neighbours: steps of 3 and 4 units give the
    // times 0, 3 and 7.
    for (size_t i = 1; i < path.size(); ++i) times[i] = times[i - 1] + Vector3::Distance(path[i], path[i - 1]);
    return std::make_unique<Morvek::NaturalCubicSpline>(std::span<Vector3>(path), std::span<float>(times));
}

LocusDrawer::Sample LocusDrawer::MakeLocusSample(Vector3 pointZ0, const Engine::CameraProjection& camera,
                                                 const LocusFighter& player)
{
    // One hit list per thread reused for every sample: a stroke casts hundreds of rays.
    thread_local std::vector<Engine::RaycastHit> hits;
    Sample sample;
    const Ray ray = RayThrough(camera, pointZ0);
    CastForHit(ray, player, false, hits, sample.minHitPoint, sample.minHitObject);

    // From behind the plane back towards the camera: the far hit is where the ray leaves the body.
    const float s = RayPlane::ParameterAtZ(ray, 0.0f);
    // Starts as far behind the plane as the camera is in front of it. With the camera at z = -10
    // looking along +z, s is 10 and the reverse ray starts at z = 10. If it meets the backs of two
    // parts at z = 1 and z = 0, the farthest from that start is z = 0, the back of the part nearer
    // the camera.
    const Ray reverse(ray.origin + ray.direction * (2.0f * s), -ray.direction);
    CastForHit(reverse, player, true, hits, sample.maxHitPoint, sample.maxHitObject);
    sample.positionZ0 = RayPlane::PointAtZ(reverse, 0.0f);
    return sample;
}

// Every returned point lies on the camera ray of its own sample, so the stroke keeps its shape on
// screen and only its depth changes. Depth is a ray parameter, not a z value; it is collected at
// the hits and smoothed over the arc length measured in the z = 0 plane.
std::vector<Vector3> LocusDrawer::Make3dLocus(const Engine::CameraProjection& camera, std::span<const Sample> samples,
                                              bool directionRight) const
{
    std::vector<Vector3> path;
    if (samples.empty()) return path;
    const size_t count = samples.size();
    std::vector<float> arcs(count, 0.0f);
    std::vector<Ray> rays(count);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) arcs[i] = arcs[i - 1] + Vector3::Distance(samples[i].positionZ0, samples[i - 1].positionZ0);
        rays[i] = RayThrough(camera, samples[i].positionZ0);
    }

    // Mirrors the weight with the facing: a zLerp of 0.3 stays 0.3 to the right and becomes 0.7 to
    // the left. 0 means the near hit point and 1 the far one.
    const float w = std::clamp(directionRight ? settings.zLerp : 1.0f - settings.zLerp, 0.0f, 1.0f);
    std::vector<float> depthTimes;
    std::vector<float> depths;
    for (size_t i = 0; i < count; ++i) {
        const Sample& sample = samples[i];
        // A miss adds no depth of its own; the curve fitted to the hits supplies it later.
        if (!sample.IsHit()) continue;
        const Vector3 target = sample.minHitPoint + (sample.maxHitPoint - sample.minHitPoint) * w;
        depthTimes.push_back(arcs[i]);
        depths.push_back(Morvek::GeometryUtil::GetNearestTimeInLine(rays[i].origin, rays[i].direction, target));
    }
    // One hit alone can't describe a change of depth, so the stroke's end is added on the z = 0
    // plane. With a hit on the first sample only, depth runs from the blade to that plane; with no
    // hits at all, this is the sole entry.
    if (depths.size() <= 1) {
        depthTimes.push_back(arcs.back());
        depths.push_back(RayPlane::ParameterAtZ(rays.back(), 0.0f));
    }

    const Morvek::BSpline1d depthCurve(depths, depthTimes, 2, false);
    path.reserve(count);
    // Evaluated for misses too, so the path has exactly one point per sample.
    for (size_t i = 0; i < count; ++i) path.push_back(rays[i].GetPoint(depthCurve.Evaluate(arcs[i])));
    return path;
}

// Reduces each run of neighbouring samples with the same pair of hit objects to a single hit in
// its middle. Objects A, A, A, B leave A at index 1 and B at index 3. Only the objects are
// cleared; the hit points keep their values.
void LocusDrawer::RemoveNonImportantHits(std::span<Sample> samples)
{
    if (samples.empty()) return;
    auto closeRun = [&samples](size_t start, size_t end) {
        // Saved before the loop, which also clears the sample that is to be kept.
        const Engine::Handle<Engine::SceneObject> minObject = samples[start].minHitObject;
        const Engine::Handle<Engine::SceneObject> maxObject = samples[start].maxHitObject;
        for (size_t k = start; k < end; ++k) samples[k].minHitObject = samples[k].maxHitObject = nullptr;
        // The end is exclusive and the division rounds down, so a run of four starting at 0 keeps
        // index 1.
        Sample& kept = samples[(start + end - 1) / 2];
        kept.minHitObject = minObject;
        kept.maxHitObject = maxObject;
    };
    size_t start = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].minHitObject == samples[start].minHitObject &&
            samples[i].maxHitObject == samples[start].maxHitObject)
            continue;
        // Clears only samples before i, so the new run is still compared by its untouched objects.
        closeRun(start, i);
        start = i;
    }
    // The last run has no change of object after it to close it inside the loop.
    closeRun(start, samples.size());
}
