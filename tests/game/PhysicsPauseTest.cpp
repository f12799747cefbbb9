// While the game is paused (the interstitial between rounds) nothing of the duel moves: no
// physics step, no fighter control, no path time, no camera.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "engine/render/scene/Camera.h"
#include "fighters/Player.h"

TEST_F(DuelFixture, PausedPhysicsFreezesTheFightersAndTheCamera)
{
    OwnTheFirstEnemysKit();
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
    main.interstitialInterval = 0.0f;
    // A win: the dead enemy is still falling when the interstitial pauses the game.
    main.CurrentLevel()->Players()[1]->DebugKill();
    ASSERT_TRUE(TickUntil([&] { return main.PhysicsPaused(); }));

    std::vector<Engine::Vector3> before;
    for (const auto& fighter : main.CurrentLevel()->Players())
        for (const auto& part : fighter->man->Rigidbodies())
            before.push_back(part->position());
    const Engine::Vector3 camera = Engine::Camera::main()->transform().position();
    const float playingTime = main.PlayingTime();
    // One long frame: a third of a second of fixed steps would run if the game were not paused.
    runtime.Tick(1.0f / 3.0f);

    size_t i = 0;
    for (const auto& fighter : main.CurrentLevel()->Players())
        for (const auto& part : fighter->man->Rigidbodies())
            EXPECT_EQ(part->position(), before[i++]) << part->gameObject().name();
    EXPECT_EQ(Engine::Camera::main()->transform().position(), camera);
    EXPECT_EQ(main.PlayingTime(), playingTime);
    EXPECT_TRUE(Ads().ShowingFullScreen());
    CloseOverlaysAsAPlayer();
    EXPECT_TRUE(TickUntil([&] { return !main.PhysicsPaused(); }, 120)) << "the duel goes on once the ad is closed";
}
