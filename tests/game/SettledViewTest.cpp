// After a win the settled view keeps the winner and the remains framed, whatever flew off.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "engine/render/scene/Camera.h"
#include "fighters/Player.h"

#include <algorithm>

TEST_F(DuelFixture, TheSettledViewFramesTheWinnerAndTheRemainsNotASeveredHeadFarAway)
{
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
    Player& hero = *main.CurrentLevel()->Players()[0];
    Player& enemy = *main.CurrentLevel()->Players()[1];
    Engine::Rigidbody& head = *enemy.man->Parts().Head();
    while (!enemy.Dead())
        enemy.OnDamage(&head, 1.0f);
    for (int i = 0; i < 10; ++i)
        runtime.Tick(1.0f / 60.0f);
    // The head rolls far off across the ground.
    head.SetKinematic(true);
    head.transform().SetPosition(enemy.CenterPosition() + Engine::Vector3(5, -0.8f, 4));
    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Settled; }));
    for (int i = 0; i < 50; ++i)
        runtime.Tick(1.0f / 60.0f);

    // The winner whole and the loser's torso, on screen.
    std::vector<Engine::Vector3> bodies;
    hero.GetBodyPartViewPositions(bodies, 0.3f);
    bodies.push_back(enemy.man->Parts().Chest()->position());
    bodies.push_back(enemy.man->Parts().Pelvis()->position());
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Engine::Vector3& p : bodies) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(p);
        left = std::min(left, s.x), right = std::max(right, s.x), bottom = std::min(bottom, s.y),
        top = std::max(top, s.y);
    }
    const MainCameraSettings& c = main.cameraSettings;
    const float w = 1280.0f, h = 720.0f;
    const float easing = 0.03f * h; // still closing in on the goal at the camera's stiffness
    EXPECT_GE(left, w * c.LeftMargin - easing);
    EXPECT_LE(right, w * (1.0f - c.RightMargin) + easing);
    EXPECT_GE(bottom, h * c.BottomMargin - easing);
    EXPECT_LE(top, h * (1.0f - c.TopMargin) + easing);
    // They fill the band between the margins one way or the other, not a corner of empty ground.
    const float bandWidth = w * (1.0f - c.LeftMargin - c.RightMargin),
                bandHeight = h * (1.0f - c.TopMargin - c.BottomMargin);
    EXPECT_GT(std::max((right - left) / bandWidth, (top - bottom) / bandHeight), 0.9f);
}
