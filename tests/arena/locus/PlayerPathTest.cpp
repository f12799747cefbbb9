// The drawer on the real fighters: their bodies give depth, their own bodies do not.

#include "arena/LocusDrawer.h"
#include "fighters/lab/DuelStage.h"

#include <gtest/gtest.h>

using Engine::Vector3;

namespace {

// Runs a whole stroke, from screen samples to finished spline, on fighters spawned from their
// assets instead of capsules. The path must begin on the hero's sword and pass behind the enemy's
// front surface.
TEST(PlayerPath, TheHeroStrokeDivesIntoTheEnemyAndStartsOnTheHeroBlade)
{
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.8f);
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.8f);
    ASSERT_TRUE(hero && enemy);
    stage.Start();
    for (int i = 0; i < 10; ++i) stage.Step();

    Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
    eye->transform().SetPosition({0, 1.2f, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->fieldOfView = 30.0f;
    auto* drawer = Engine::SceneObject::Create("LocusDrawer")->AddComponent<LocusDrawer>();
    drawer->ManualStart(LocusDrawer::Settings{});

    // Across the enemy's chest, from just beside the hero's sword.
    for (float x = 0.0f; x <= 2.0f; x += 0.05f) {
        // Steps of 0.05 from x = 0 to about 2 give some forty samples, which cross the enemy
        // standing at x = 0.8.
        const Vector3 screen = camera->WorldToScreenPoint({x, 1.3f, 0});
        drawer->AddSample(*camera, {screen.x, screen.y});
    }
    drawer->EndSamples(*camera, *hero, *enemy);
    const Morvek::ISpline3d* path = drawer->HeroSpline();
    ASSERT_NE(path, nullptr);
    // The stage is not stepped after EndSamples, so these are the sword positions of the same pose
    // the path was built from.
    const Vector3 hand = hero->SwordHandPosition(), tip = hero->SwordTipPosition();
    const Vector3 start = path->Evaluate(0.0f);
    // Projects the start onto the line from hand to tip; the distance to that foot point tells how
    // far the start is off the blade's line.
    const float u = Vector3::Dot(start - hand, tip - hand) / (tip - hand).sqrMagnitude();
    EXPECT_LT(Vector3::Distance(start, hand + (tip - hand) * u), 1e-3f) << "on the blade";

    std::vector<Vector3> points;
    path->Evaluate(points, 0.01f);
    float deepest = -1.0f;
    for (Vector3 p : points) deepest = std::max(deepest, p.z);
    EXPECT_GT(deepest, 0.03f) << "behind the enemy's front surface";
}

}  // namespace
