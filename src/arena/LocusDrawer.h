#pragma once
// Turns the stroke the player draws into the 3D path (locus) the hero's sword tip follows, does the
// same for the enemy's stored stroke, and shows both paths as thin lines.
//
// While drawing, stroke points are kept on the plane z = 0 and drawn on z = -1 (in front of the
// fighters). When the stroke ends each point is pushed along its camera ray to a depth taken from
// where the ray passes through the opponent's body; depths are smoothed along the stroke and a
// natural cubic spline through the 3D points, timed by path length, becomes the path.

#include "arena/LocusData.h"
#include "arena/locus/LocusFighter.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "numerics/ISpline.h"

#include <memory>
#include <span>
#include <vector>

class Level;
class Player;

class LocusDrawer final : public Engine::Component {
public:
    using LocusData = ::LocusData;

    struct Settings {
        float lineWidth = 0.02f;
        float equalizeStep = 0.1f;  // path step; the driver divides the sword speed by it
        float splineMaxError = 0.01f;
        float splineEvaluateStep = 0.01f;  // parameter step of the drawn lines
        // Where between the near (0) and far (1) surface of the opponent the path of a fighter
        // facing right passes; mirrored for one facing left.
        float zLerp = 0.75f;
        static void DescribeFields(Engine::FieldBuilder<Settings>& f);
    };

    // One stroke point. It is a hit when both hit objects are present.
    struct Sample {
        Engine::Vector3 positionZ0;
        Engine::Vector3 minHitPoint;
        Engine::Vector3 maxHitPoint;
        Engine::Handle<Engine::SceneObject> minHitObject;
        Engine::Handle<Engine::SceneObject> maxHitObject;
        bool IsHit() const { return minHitObject && maxHitObject; }
    };

    Engine::Handle<Engine::LineRenderer> heroRenderer;
    Engine::Handle<Engine::LineRenderer> enemyRenderer;
    Settings settings;
    static void DescribeFields(Engine::FieldBuilder<LocusDrawer>& f);

    void ManualStart(const Settings& newSettings);
    // A new level: the enemy's stored stroke shows flat (camera and enemy are not needed for
    // that), the hero's stroke starts empty. The hero's path of the last round stays until the
    // next EndSamples.
    void OnLevelStart(const Level& level, const Engine::Camera& camera, const Player& enemyPlayer,
                      std::shared_ptr<Engine::Material> heroMaterial, std::shared_ptr<Engine::Material> enemyMaterial);
    void SetMaterials(std::shared_ptr<Engine::Material> heroMaterial, std::shared_ptr<Engine::Material> enemyMaterial);

    // One stroke point at a screen position in pixels. No ray casts: cheap every frame.
    void AddSample(const Engine::Camera& camera, Engine::Vector2 screenPosition);
    // Builds both paths and their lines; a stroke of fewer than two points gives no path.
    void EndSamples(const Engine::Camera& camera, const Player& hero, const Player& enemy);
    void EndSamples(const Engine::Camera& camera, const LocusFighter& hero, const LocusFighter& enemy);

    const Morvek::ISpline3d* HeroSpline() const { return heroSpline.get(); }
    const Morvek::ISpline3d* EnemySpline() const { return enemySpline.get(); }
    float HeroDuration() const { return heroSpline ? heroSpline->EndTime() : 0.0f; }
    float EnemyDuration() const { return enemySpline ? enemySpline->EndTime() : 0.0f; }
    float Duration() const;
    const std::vector<Engine::Vector3>& HeroDrawnPoints() const { return heroDrawnPoints; }

    // The path steps below take the camera's projection, computed once per stroke.

    // The path through z = 0 points for the fighter whose sword follows it; it starts on that
    // fighter's blade. Parameter: distance along the path. Null for no points.
    std::unique_ptr<Morvek::ISpline3d> MakeLocusSpline(const Engine::CameraProjection& camera,
                                                       std::span<const Engine::Vector3> points,
                                                       const LocusFighter& player) const;
    // The near and far hits on the opponent along the camera ray through pointZ0.
    static Sample MakeLocusSample(Engine::Vector3 pointZ0, const Engine::CameraProjection& camera,
                                  const LocusFighter& player);
    // One 3D point per sample, at the depth the hits give, smoothed along the stroke.
    std::vector<Engine::Vector3> Make3dLocus(const Engine::CameraProjection& camera, std::span<const Sample> samples,
                                             bool directionRight) const;

    // Shows the stored stroke flat; fewer than two points: no enemy path and no line.
    void SetEnemy2dLine(std::span<const Engine::Vector3> points);
    // The enemy half of EndSamples.
    void SetEnemyLine(std::span<const Engine::Vector3> points, const Engine::Camera& camera,
                      const LocusFighter& enemyPlayer);
    void SetLine(Engine::LineRenderer* renderer, const Morvek::ISpline3d& spline, float step) const;
    static void SetLine(Engine::LineRenderer* renderer, std::span<const Engine::Vector3> points);

    // Keeps one hit per run of samples with the same pair of hit objects (the middle one).
    static void RemoveNonImportantHits(std::span<Sample> samples);

private:
    // The path and its line for points, or null (line untouched) below two points.
    std::unique_ptr<Morvek::ISpline3d> BuildLocus(const Engine::CameraProjection& camera,
                                                  std::span<const Engine::Vector3> points, const LocusFighter& player,
                                                  Engine::LineRenderer* renderer) const;

    std::unique_ptr<Morvek::ISpline3d> heroSpline;
    std::unique_ptr<Morvek::ISpline3d> enemySpline;
    std::vector<Engine::Vector3> heroDrawnPoints;
    std::vector<Engine::Vector3> enemyDrawnPoints;
};
