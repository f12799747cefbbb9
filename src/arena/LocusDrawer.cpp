/*
 * Collects the hero's stroke while it is drawn, then turns it and the enemy's stored stroke into
 * splines and visible lines. OnLevelStart has to come first: it copies the enemy's points and
 * clears the hero's. AddSample then appends one point per call, and EndSamples builds both splines
 * from what has been kept. ManualStart supplies the line width and the evaluation step that the
 * later drawing uses. Either renderer may be absent; points and splines are still produced, only
 * the line is not shown.
 */
#include "arena/LocusDrawer.h"

#include "arena/Level.h"
#include "arena/locus/PlayerLocusFighter.h"
#include "arena/locus/RayPlane.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

using Engine::Vector3;

namespace {

// A line of a long path at a tiny step would take millions of points.
constexpr float kMaxLinePoints = 4096.0f;

void EmptyLine(Engine::LineRenderer* renderer)
{
    if (renderer) renderer->SetPositionCount(0);
}

}  // namespace

void LocusDrawer::Settings::DescribeFields(Engine::FieldBuilder<Settings>& f)
{
    f.Field("lineWidth", &Settings::lineWidth)
        .Field("equalizeStep", &Settings::equalizeStep)
        .Field("splineMaxError", &Settings::splineMaxError)
        .Field("splineEvaluateStep", &Settings::splineEvaluateStep)
        .Field("zLerp", &Settings::zLerp);
}

void LocusDrawer::DescribeFields(Engine::FieldBuilder<LocusDrawer>& f)
{
    f.Field("heroRenderer", &LocusDrawer::heroRenderer)
        .Field("enemyRenderer", &LocusDrawer::enemyRenderer)
        .Field("settings", &LocusDrawer::settings);
}

void LocusDrawer::ManualStart(const Settings& newSettings)
{
    settings = newSettings;
    for (Engine::LineRenderer* line : {heroRenderer.get(), enemyRenderer.get()}) {
        if (!line) continue;
        line->SetPositionCount(0);
        line->startWidth = settings.lineWidth;
        line->endWidth = settings.lineWidth;
    }
}

void LocusDrawer::OnLevelStart(const Level& level, const Engine::Camera&, const Player&,
                               std::shared_ptr<Engine::Material> heroMaterial,
                               std::shared_ptr<Engine::Material> enemyMaterial)
{
    SetMaterials(std::move(heroMaterial), std::move(enemyMaterial));
    // Copied because EndSamples needs these points again and is not given the level.
    enemyDrawnPoints = level.EnemyLocusPoints();
    SetEnemy2dLine(enemyDrawnPoints);
    EmptyLine(heroRenderer.get());
    heroDrawnPoints.clear();
}

void LocusDrawer::SetMaterials(std::shared_ptr<Engine::Material> heroMaterial,
                               std::shared_ptr<Engine::Material> enemyMaterial)
{
    if (heroRenderer) heroRenderer->material = std::move(heroMaterial);
    if (enemyRenderer) enemyRenderer->material = std::move(enemyMaterial);
}

void LocusDrawer::AddSample(const Engine::Camera& camera, Engine::Vector2 screenPosition)
{
    const Engine::Ray ray = camera.ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    // The kept point is stored even without a renderer, since the path is built from these points
    // and not from the line.
    heroDrawnPoints.push_back(RayPlane::PointAtZ(ray, 0.0f));
    if (Engine::LineRenderer* line = heroRenderer.get()) {
        const int count = line->positionCount() + 1;
        line->SetPositionCount(count);
        // Taken from the same ray as the kept point, so the line appears under the same screen
        // position although it lies on another plane.
        line->SetPosition(count - 1, RayPlane::PointAtZ(ray, -1.0f));
    }
}

void LocusDrawer::EndSamples(const Engine::Camera& camera, const Player& hero, const Player& enemy)
{
    // The wrappers are temporaries that end with this call, so nothing built from them may hold on
    // to a reference.
    EndSamples(camera, PlayerLocusFighter(hero), PlayerLocusFighter(enemy));
}

void LocusDrawer::EndSamples(const Engine::Camera& camera, const LocusFighter& hero, const LocusFighter& enemy)
{
    // A stroke of fewer than two points replaces the last round's path with null, which makes
    // HeroDuration return 0.
    heroSpline = BuildLocus(camera.projection(), heroDrawnPoints, hero, heroRenderer.get());
    SetEnemyLine(enemyDrawnPoints, camera, enemy);
}

float LocusDrawer::Duration() const
{
    const float hero = HeroDuration();
    // The longer of the two paths counts; a missing one adds nothing.
    return enemySpline ? std::max(hero, enemySpline->EndTime()) : hero;
}

void LocusDrawer::SetEnemy2dLine(std::span<const Vector3> points)
{
    if (points.size() > 1) {
        SetLine(enemyRenderer.get(), points);
        return;
    }
    // Reached with zero or one point. A longer stroke leaves the spline alone here, and
    // SetEnemyLine replaces it when the hero's stroke ends.
    enemySpline.reset();
    EmptyLine(enemyRenderer.get());
}

void LocusDrawer::SetEnemyLine(std::span<const Vector3> points, const Engine::Camera& camera,
                               const LocusFighter& enemyPlayer)
{
    enemySpline = BuildLocus(camera.projection(), points, enemyPlayer, enemyRenderer.get());
    // BuildLocus does not touch the line when it returns null, so the flat stroke has to be
    // removed here.
    if (!enemySpline) EmptyLine(enemyRenderer.get());
}

std::unique_ptr<Morvek::ISpline3d> LocusDrawer::BuildLocus(const Engine::CameraProjection& camera,
                                                           std::span<const Vector3> points,
                                                           const LocusFighter& player,
                                                           Engine::LineRenderer* renderer) const
{
    if (points.size() < 2) return nullptr;
    auto spline = MakeLocusSpline(camera, points, player);
    SetLine(renderer, *spline, settings.splineEvaluateStep);
    return spline;
}

void LocusDrawer::SetLine(Engine::LineRenderer* renderer, const Morvek::ISpline3d& spline, float step) const
{
    if (!renderer) return;
    // The parameter step that splits the whole path into 4096 parts. A path of length 100 gives
    // about 0.024, which overrides a step of 0.01; at length 10 it is about 0.0024 and the step of
    // 0.01 stands.
    const float smallest = (spline.EndTime() - spline.BeginTime()) / kMaxLinePoints;
    // Written as a negation so that NaN, for which every comparison is false, is also replaced by
    // the default step.
    if (!(step > 0.0f)) {
        Engine::Log::Warning(fmt::format("LocusDrawer : splineEvaluateStep {} is not positive; using {}", step,
                                         Settings{}.splineEvaluateStep));
        step = Settings{}.splineEvaluateStep;
    }
    std::vector<Vector3> points;
    spline.Evaluate(points, std::max(step, smallest));
    SetLine(renderer, points);
}

void LocusDrawer::SetLine(Engine::LineRenderer* renderer, std::span<const Vector3> points)
{
    if (renderer) renderer->SetPositions(points);
}
