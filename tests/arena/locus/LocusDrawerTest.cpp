/*
 * Drives the stroke drawer against two capsule fighters and checks the line it shows and the 3D
 * path it builds. A finger stroke enters as screen samples, lands on the plane z = 0 and is shown
 * flat; EndSamples then turns it into a spline whose depth comes from where camera rays enter and
 * leave the opponent's bodies. Other tests call the stages directly: making a sample from a ray,
 * thinning out hits, giving a stroke depth and fitting the spline. The fixture builds a fresh duel
 * and drawer for each test, so tests that need stored enemy strokes start a level first.
 */
#include "CapsuleFighters.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "fighters/Player.h"
#include "engine/core/Log.h"
#include "numerics/BSpline1d.h"

#include "../../numerics/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Adds a label to the shared vector comparison. The call inside is qualified with :: so that it
// reaches the global helper rather than this overload.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what = "")
{
    SCOPED_TRACE(what);
    ::ExpectNear(a, b, tolerance);
}

class LocusDrawerTest : public ::testing::Test {
protected:
    // Builds the drawer by hand, with each line renderer on its own child object. Both renderers
    // are assigned before ManualStart, so the drawer starts fully wired.
    void SetUp() override
    {
        Engine::SceneObject* object = Engine::SceneObject::Create("LocusDrawer");
        drawer = object->AddComponent<LocusDrawer>();
        drawer->heroRenderer = Engine::SceneObject::Create("HeroLine", &object->transform())->AddComponent<Engine::LineRenderer>();
        drawer->enemyRenderer = Engine::SceneObject::Create("EnemyLine", &object->transform())->AddComponent<Engine::LineRenderer>();
        drawer->ManualStart(LocusDrawer::Settings{});
    }

    // Draws a stroke through world points on z = 0, as the finger would.
    void Draw(std::initializer_list<Vector3> points)
    {
        // Each world point is projected to the screen first, so the drawer has to find the plane
        // position again from the pixel alone.
        for (Vector3 p : points) drawer->AddSample(*duel.camera, duel.Screen(p));
    }

    // An arena holding only a stored enemy stroke.
    void StartLevel(std::vector<Vector3> stored)
    {
        // The level gets its asset and runs its own ManualStart before the drawer is told about
        // it; OnLevelStart then finds the stored stroke ready.
        auto asset = std::make_shared<LocusDataAsset>(LocusData{std::move(stored)});
        Level* level = Engine::SceneObject::Create("Level")->AddComponent<Level>();
        level->locusAsset = asset;
        Level::StartArgs args;
        args.seVersion = Level::SparkOnlySeVersion;
        level->ManualStart(args);
        // This player lives only until the helper returns, so nothing the drawer keeps may refer
        // to it.
        const Player unusedEnemy;
        drawer->OnLevelStart(*level, *duel.camera, unusedEnemy, nullptr, nullptr);
    }

    CapsuleDuel duel;
    LocusDrawer* drawer = nullptr;
};

TEST_F(LocusDrawerTest, StrokePointsLieOnThePlaneAndTheLineFloatsInFront)
{
    Draw({{-1, 1.5f, 0}, {0.5f, 0.8f, 0}});
    ASSERT_EQ(drawer->HeroDrawnPoints().size(), 2u);
    ExpectNear(drawer->HeroDrawnPoints()[1], {0.5f, 0.8f, 0}, 1e-4f, "on z = 0");
    ASSERT_EQ(drawer->heroRenderer->positionCount(), 2);
    const Vector3 shown = drawer->heroRenderer->GetPosition(1);
    // The eye is at z = -10, so nine tenths of the way to z = 0 is -10 + 9 = -1. For this point x
    // becomes 0.45 and y becomes 1.2 - 0.4 * 0.9 = 0.84.
    EXPECT_NEAR(shown.z, -1.0f, 1e-5f);
    // Same camera ray: shown at 9/10 of the way from the eye to the stroke point.
    const Vector3 eye(0, 1.2f, -10);
    ExpectNear(shown, eye + (Vector3(0.5f, 0.8f, 0) - eye) * 0.9f, 1e-4f, "on the ray");
    EXPECT_FLOAT_EQ(drawer->heroRenderer->startWidth, 0.02f);
}

TEST_F(LocusDrawerTest, PathDivesIntoTheEnemyAtZLerpAndIsTimedByItsLength)
{
    // Horizontal stroke through the enemy's torso, from the hero's blade outwards.
    Draw({{0, 1.4f, 0}, {0.4f, 1.4f, 0}, {0.8f, 1.4f, 0}, {1.2f, 1.4f, 0}, {1.6f, 1.4f, 0}, {2.4f, 1.4f, 0}});
    drawer->EndSamples(*duel.camera, *duel.hero, *duel.enemy);
    const Morvek::ISpline3d* path = drawer->HeroSpline();
    ASSERT_NE(path, nullptr);

    std::vector<Vector3> points;
    // Summing the gaps between finely spaced points approximates the arc length, which the path's
    // end time is compared with below.
    path->Evaluate(points, 0.001f);
    // The starting value of deepest lies in front of the torso's near surface at z = -0.22, so
    // points of the path replace it.
    float length = 0.0f, deepest = -1.0f;
    for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i], points[i - 1]);
    for (Vector3 p : points) deepest = std::max(deepest, p.z);
    // The torso (radius 0.22 at z = 0) is crossed 75 % of the way to its far side; smoothing pulls
    // the deepest point a little towards the flat ends.
    EXPECT_GT(deepest, 0.05f);
    // The torso spans z = -0.22 to 0.22, so 75 % of the way through is -0.22 + 0.44 * 0.75 = 0.11.
    // Smoothing can only fall short of that, apart from the small tolerance.
    EXPECT_LT(deepest, 0.11f + 1e-3f);
    EXPECT_NEAR(path->EndTime(), length, 0.02f * length);
    // The drawn line is ten times coarser than the points taken here: 2405 points, for example,
    // would mean 240 + 1 = 241 line positions.
    EXPECT_EQ(drawer->heroRenderer->positionCount(), static_cast<int>(points.size() / 10) + 1);
    EXPECT_FLOAT_EQ(drawer->HeroDuration(), path->EndTime());
}

TEST_F(LocusDrawerTest, HitsLieOnTheNearAndFarSurfacesOfTheOpponentOnly)
{
    // The enemy's torso capsule (radius 0.22) at x = 0.8, with the hero's own hand and a static
    // wall in the way: only the opponent's bodies count.
    Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
    // At z = -3 the ray towards (0.8, 1.4, 0) passes x = 0.56, y = 1.34, well inside this two by
    // two wall. A search that took the first collider would therefore return the wall.
    wall->transform().SetPosition({0.8f, 1.4f, -3});
    wall->AddComponent<Engine::BoxCollider>()->size = {2, 2, 0.1f};

    // The last argument is the fighter who draws, not the one to be hit: passing the hero searches
    // the enemy's bodies, and the other way round further down.
    const LocusDrawer::Sample hit = LocusDrawer::MakeLocusSample({0.8f, 1.4f, 0}, duel.projection, *duel.hero);
    ASSERT_TRUE(hit.IsHit());
    EXPECT_EQ(hit.minHitObject.get(), duel.enemy->Part("Torso"));
    EXPECT_EQ(hit.maxHitObject.get(), duel.enemy->Part("Torso"));
    EXPECT_NEAR(hit.minHitPoint.z, -0.22f, 0.01f);
    EXPECT_NEAR(hit.maxHitPoint.z, 0.22f, 0.01f);
    ExpectNear(hit.positionZ0, {0.8f, 1.4f, 0}, 1e-4f, "recomputed on z = 0");

    // The enemy's path is found against the hero.
    const LocusDrawer::Sample enemySide = LocusDrawer::MakeLocusSample({-0.8f, 1.4f, 0}, duel.projection, *duel.enemy);
    EXPECT_EQ(enemySide.minHitObject.get(), duel.hero->Part("Torso"));

    const LocusDrawer::Sample miss = LocusDrawer::MakeLocusSample({3, 3, 0}, duel.projection, *duel.hero);
    EXPECT_FALSE(miss.IsHit());
    // A miss leaves both hit points at the largest float, so code must ask IsHit before using them
    // in any arithmetic.
    EXPECT_EQ(miss.minHitPoint.x, std::numeric_limits<float>::max());
    EXPECT_EQ(miss.maxHitPoint.z, std::numeric_limits<float>::max());
}

TEST_F(LocusDrawerTest, DepthSitsAtZLerpForRightFacersAndMirroredForLeftFacers)
{
    // Every sample hits from z = 1 to z = 3 along its ray; the curve is clamped to its end
    // samples, so the path's ends sit exactly at the interpolated depth.
    std::vector<LocusDrawer::Sample> samples;
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        const Engine::Ray ray = duel.projection.ScreenPointToRay({duel.Screen({x, 1, 0}).x, duel.Screen({x, 1, 0}).y, 0});
        LocusDrawer::Sample s;
        s.positionZ0 = {x, 1, 0};
        // Solves origin.z + t * direction.z = 1 for t, which works wherever on the ray the origin
        // lies. From z = -10 with a direction z of 1, t would be 11.
        s.minHitPoint = ray.GetPoint((1 - ray.origin.z) / ray.direction.z);
        s.maxHitPoint = ray.GetPoint((3 - ray.origin.z) / ray.direction.z);
        s.minHitObject = s.maxHitObject = duel.enemy->Part("Torso");
        samples.push_back(s);
    }
    struct Case {
        float zLerp;
        bool right;
        float z;
    };
    // Right-facers measure from the near hit, 1 + 2 * 0.75 = 2.5, and left-facers from the far
    // one, 3 - 2 * 0.75 = 1.5. A factor of 1.5 is limited to 1, which gives the surfaces
    // themselves, 3 and 1.
    const Case cases[] = {{0.75f, true, 2.5f}, {0.75f, false, 1.5f}, {1.5f, true, 3.0f}, {1.5f, false, 1.0f}};
    for (const Case& c : cases) {
        // The setting is changed after ManualStart, so the drawer must read it on each call
        // instead of keeping a copy from the start.
        drawer->settings.zLerp = c.zLerp;
        const std::vector<Vector3> path = drawer->Make3dLocus(duel.projection, samples, c.right);
        ASSERT_EQ(path.size(), samples.size());
        EXPECT_NEAR(path.front().z, c.z, 1e-4f) << c.zLerp;
        EXPECT_NEAR(path.back().z, c.z, 1e-4f) << c.zLerp;
    }
}

TEST_F(LocusDrawerTest, StrokeMissingTheOpponentRunsFromTheBladeToThePlane)
{
    // Above both fighters: the depth curve has two control points, the blade's depth at arc
    // length 0 and the plane's at the last sample.
    const Vector3 blade(-0.2f, 1.2f, 0);
    const Vector3 above[] = {{0, 3, 0}, {1, 3.5f, 0}, {2, 4, 0}};
    // The first sample is filled in by hand as a hit on the hero's own sword, with near and far
    // point both on the blade. That fixes the depth there whatever the depth factor is.
    std::vector<LocusDrawer::Sample> samples(1);
    samples[0].positionZ0 = blade;
    samples[0].minHitPoint = samples[0].maxHitPoint = blade;
    samples[0].minHitObject = samples[0].maxHitObject = duel.hero->sword;
    for (Vector3 p : above) samples.push_back(LocusDrawer::MakeLocusSample(p, duel.projection, *duel.hero));

    std::vector<Engine::Ray> rays;
    std::vector<float> arcs{0.0f};
    for (const LocusDrawer::Sample& sample : samples) {
        // The list of rays is empty only in the first round, so this demands a hit for the blade
        // sample and misses for all the later ones.
        ASSERT_EQ(sample.IsHit(), rays.empty());
        const Vector3 screen = duel.projection.WorldToScreenPoint(sample.positionZ0);
        rays.push_back(duel.projection.ScreenPointToRay({screen.x, screen.y, 0}));
        // The current ray is already in the list, so the previous sample is at size - 2. The arc
        // lengths come to about 0, 1.81, 2.93 and 4.05.
        if (rays.size() > 1) arcs.push_back(arcs.back() + Vector3::Distance(sample.positionZ0, samples[rays.size() - 2].positionZ0));
    }
    // Depth here is distance along the ray, not world z: for the blade the distance from the ray's
    // origin, for the last sample the distance at which the ray reaches z = 0.
    const float depths[] = {(blade - rays[0].origin).magnitude(), -rays.back().origin.z / rays.back().direction.z};
    const float times[] = {0.0f, arcs.back()};
    const Morvek::BSpline1d curve(depths, times, 2, false);

    const std::vector<Vector3> path = drawer->Make3dLocus(duel.projection, samples, true);
    ASSERT_EQ(path.size(), samples.size());
    for (size_t i = 0; i < path.size(); ++i) ExpectNear(path[i], rays[i].GetPoint(curve.Evaluate(arcs[i])), 1e-4f, "on the curve");
    ExpectNear(path.front(), blade, 1e-3f, "starts on the blade");
    ExpectNear(path.back(), above[2], 1e-3f, "ends on the plane");
}

TEST_F(LocusDrawerTest, PathStartsAtTheNearerEndOfTheBlade)
{
    struct Case {
        Vector3 firstPoint;
        Vector3 start;
        const char* what;
    };
    // The blade is level at y = 1.2. First points past either end are held to that end, while one
    // above the middle drops straight down to (-0.05, 1.2, 0).
    const Case cases[] = {
        {{3, 1.2f, 0}, duel.hero->tipPosition, "beyond the tip"},
        {{-5, 1.2f, 0}, duel.hero->handPosition, "behind the hand"},
        {{-0.05f, 2.5f, 0}, {-0.05f, 1.2f, 0}, "above the middle"},
    };
    for (const Case& c : cases) {
        const Vector3 stroke[] = {c.firstPoint, {0, 4, 0}};
        auto path = drawer->MakeLocusSpline(duel.projection, stroke, *duel.hero);
        ASSERT_NE(path, nullptr);
        ExpectNear(path->Evaluate(0.0f), c.start, 1e-3f, c.what);
    }
}

TEST_F(LocusDrawerTest, ABladeSeenEndOnGivesAFinitePathFromTheHand)
{
    // Hand and tip on the camera's axis: both on the middle of the screen, no blade line to
    // find the stroke's nearest point on.
    duel.hero->handPosition = {0, 1.2f, -0.5f};
    // Hand and tip share the eye's x = 0 and y = 1.2 and differ only in depth, so the blade has no
    // length on the screen.
    duel.hero->tipPosition = {0, 1.2f, 0.3f};
    const Vector2 hand = duel.Screen(duel.hero->handPosition);
    // Compared exactly, because even a tiny difference would leave a usable blade direction and
    // the degenerate case would go untested.
    ASSERT_EQ(hand.x, duel.Screen(duel.hero->tipPosition).x);
    ASSERT_EQ(hand.y, duel.Screen(duel.hero->tipPosition).y);
    // The second first point falls on the very pixel of the hand, so the distance from stroke to
    // blade is zero as well as the blade's length.
    for (const Vector3 first : {Vector3{-0.5f, 1.5f, 0}, Vector3{0, 1.2f, 0}}) {
        const Vector3 stroke[] = {first, {0, 4, 0}, {1, 4, 0}};
        auto path = drawer->MakeLocusSpline(duel.projection, stroke, *duel.hero);
        ASSERT_NE(path, nullptr);
        std::vector<Vector3> points;
        path->Evaluate(points, path->EndTime() / 50.0f);
        for (const Vector3& p : points) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << first.x;
        }
        ExpectNear(path->Evaluate(0.0f), duel.hero->handPosition, 1e-3f, "starts at the hand");
    }
}

TEST_F(LocusDrawerTest, RepeatedPointsAreDroppedFromThePath)
{
    const Vector3 stroke[] = {{-0.2f, 1.2f, 0}, {0, 3, 0}, {0, 3, 0}, {1, 3, 0}};
    auto path = drawer->MakeLocusSpline(duel.projection, stroke, *duel.hero);
    ASSERT_NE(path, nullptr);
    // Three distinct points remain, (-0.2, 1.2), (0, 3) and (1, 3), hence two intervals. The first
    // already lies where the path starts on the blade, so the start adds no interval of its own.
    EXPECT_EQ(path->IntervalCount(), 2);
    EXPECT_EQ(drawer->MakeLocusSpline(duel.projection, {}, *duel.hero), nullptr);
}

TEST_F(LocusDrawerTest, ShortStrokesGiveNoPathAndDurationCoversWhatExists)
{
    StartLevel({{1.5f, 1.4f, 0}, {0.5f, 1.0f, 0}, {-1, 0.5f, 0}});
    EXPECT_EQ(drawer->enemyRenderer->positionCount(), 3);  // shown flat until the stroke ends
    Draw({{0, 1, 0}});  // a tap
    drawer->EndSamples(*duel.camera, *duel.hero, *duel.enemy);
    EXPECT_EQ(drawer->HeroSpline(), nullptr);
    EXPECT_EQ(drawer->heroRenderer->positionCount(), 1);  // the tap's point stays drawn
    ASSERT_NE(drawer->EnemySpline(), nullptr);
    EXPECT_GT(drawer->EnemyDuration(), 0.0f);
    // With no hero path the total is the enemy's duration alone; once both exist it is the longer
    // of the two.
    EXPECT_FLOAT_EQ(drawer->Duration(), drawer->EnemyDuration());

    Draw({{0, 2, 0}, {2, 2, 0}});
    drawer->EndSamples(*duel.camera, *duel.hero, *duel.enemy);
    EXPECT_FLOAT_EQ(drawer->Duration(), std::max(drawer->HeroDuration(), drawer->EnemyDuration()));

    // A single stored point makes neither a path nor a line, and starting the level also clears
    // the hero's drawn line.
    StartLevel({{1, 1, 0}});
    EXPECT_EQ(drawer->EnemySpline(), nullptr);
    EXPECT_EQ(drawer->enemyRenderer->positionCount(), 0);
    EXPECT_EQ(drawer->heroRenderer->positionCount(), 0);
    EXPECT_NE(drawer->HeroSpline(), nullptr);  // the last round's path stays until EndSamples
    // No samples have arrived since the level started, so this call drops the old hero path, and
    // with no path left the duration is zero.
    drawer->EndSamples(*duel.camera, *duel.hero, *duel.enemy);
    EXPECT_EQ(drawer->HeroSpline(), nullptr);
    EXPECT_FLOAT_EQ(drawer->Duration(), 0.0f);
}

TEST_F(LocusDrawerTest, BadLineStepsFallBackInsteadOfThrowingOrFloodingTheLine)
{
    int warnings = 0;
    // The callback writes to a local variable by reference, so it has to be unsubscribed before
    // the test returns.
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string&) {
        warnings += type == Engine::LogType::Warning ? 1 : 0;
    });
    const Vector3 stroke[] = {{-0.2f, 1.2f, 0}, {0, 3, 0}, {2, 3, 0}};
    // NaN fails every ordinary comparison, so a plain test for step <= 0 would let it through. A
    // step of 1e-9 is positive, yet on a path a few units long it would ask for billions of
    // points.
    for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e-9f}) {
        drawer->settings.splineEvaluateStep = step;
        drawer->SetEnemyLine(stroke, *duel.camera, *duel.enemy);
        EXPECT_GT(drawer->enemyRenderer->positionCount(), 1) << step;
        EXPECT_LE(drawer->enemyRenderer->positionCount(), 4097) << step;
    }
    Engine::Log::Unsubscribe(token);
    // Three warnings for four steps mean that at least one of the steps is dealt with without a
    // warning.
    EXPECT_EQ(warnings, 3);
}

TEST(RemoveNonImportantHits, OneHitStaysPerRunOfEqualHitObjects)
{
    CapsuleDuel duel;
    Engine::SceneObject* a = duel.enemy->Part("Torso");
    Engine::SceneObject* b = duel.enemy->Part("Head");
    struct Pair {
        Engine::SceneObject* min;
        Engine::SceneObject* max;
    };
    // The runs are indices 0 to 2, 3 to 4, 5 to 6 and 7. The last pair equals the first but is not
    // adjacent to it, so it forms a run of its own.
    const Pair pairs[] = {{a, a}, {a, a}, {a, a}, {a, b}, {a, b}, {nullptr, nullptr}, {nullptr, nullptr}, {a, a}};
    std::vector<LocusDrawer::Sample> samples(std::size(pairs));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i].minHitObject = pairs[i].min;
        samples[i].maxHitObject = pairs[i].max;
    }
    LocusDrawer::RemoveNonImportantHits(samples);
    // The middle sample of a run survives, rounded down: index 1 of 0 to 2, index 3 of 3 to 4, and
    // 7 alone. The run without objects has no hit to keep.
    const bool kept[] = {false, true, false, true, false, false, false, true};
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i].IsHit(), kept[i]) << i;
    EXPECT_EQ(samples[3].maxHitObject.get(), b);
    LocusDrawer::RemoveNonImportantHits({});
}

}  // namespace
