// The driver's camera: each level starts framed at once for drawing, then the view eases towards
// the playing direction with the fighters kept inside the margins.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "camera/controller/CameraController.h"
#include "engine/render/scene/Camera.h"
#include "fighters/Player.h"

namespace {

// Read from the main camera at each call, so angles taken before and after a tick can be compared.
Engine::Vector3 Forward() { return Engine::Camera::main()->transform().forward(); }

// The direction is normalized here, so the view vectors in the settings may have any length except
// zero.
float AngleTo(Engine::Vector3 direction) { return Engine::Vector3::Angle(Forward(), direction.normalized()); }

}  // namespace

TEST_F(DuelFixture, LevelLoadConvergesThenViewsEaseBetweenStates)
{
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
    const MainCameraSettings& c = main.cameraSettings;
    // Checked as soon as the level appears, with no extra ticks, so a view that was still easing
    // would fail.
    EXPECT_LT(AngleTo(c.drawingViewVector), 0.5f);
    const Morvek::CameraController& controller = *main.GetCameraController();
    EXPECT_LT((Engine::Camera::main()->transform().position() - controller.PositionGoal()).magnitude(), 1e-3f)
        << "no easing in from the scene's pose";

    // Every view point of both fighters lies inside the margins of the converged view.
    std::vector<Engine::Vector3> points;
    for (const auto& p : main.CurrentLevel()->Players())
        p->GetBodyPartViewPositions(points, 0.3f);
    // Margins are fractions of the screen: a left margin of 0.1 would put the limit at 128 pixels,
    // less 2 of slack.
    const float w = 1280.0f, h = 720.0f;
    for (const Engine::Vector3& p : points) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(p);
        EXPECT_GE(s.x, w * c.LeftMargin - 2.0f);
        EXPECT_LE(s.x, w * (1.0f - c.RightMargin) + 2.0f);
        EXPECT_GE(s.y, h * c.BottomMargin - 2.0f);
        EXPECT_LE(s.y, h * (1.0f - c.TopMargin) + 2.0f);
    }

    // The bot draws for the player, which moves the round on to Playing. It starts only after the
    // framing checks, so they see the drawing view undisturbed.
    DuelBot bot(main, DuelBot::Strategy::Aim);
    bot.FeedEachFrame(runtime);
    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Playing; }));
    // The later limits scale with this angle. From 40 degrees, one tick must leave between 20 and
    // 40, and 30 more must bring it below 16.
    const float start = AngleTo(c.playingViewVector);
    runtime.Tick(1.0f / 60.0f);
    const float oneFrame = AngleTo(c.playingViewVector);
    EXPECT_LT(oneFrame, start) << "turning towards the playing view";
    EXPECT_GT(oneFrame, start * 0.5f) << "eased, not cut";
    for (int i = 0; i < 30; ++i) runtime.Tick(1.0f / 60.0f);
    EXPECT_LT(AngleTo(c.playingViewVector), start * 0.4f);

    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Settled; }));
    for (int i = 0; i < 60; ++i) runtime.Tick(1.0f / 60.0f);
    // Only nearness is compared, so the view need not have fully arrived after 60 ticks.
    EXPECT_LT(AngleTo(c.settledViewVector), AngleTo(c.playingViewVector));
}
