/*
 * Runs GameLoop headless and checks how many frames and fixed steps it reports, and that a stop
 * request ends the run. The scene manager is reset before each Runtime is made, so no run starts
 * from another's scenes.
 */
#include "app/GameLoop.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

TEST(GameLoop, HeadlessFramesAndFixedStepsFollowTheVirtualClock)
{
    struct Case {
        LoopLimits limits;
        int64_t frames, fixedSteps;
    };
    // The clock gives 60 frames and 50 fixed steps a second: 300 frames are 5 s, so 250 steps.
    const Case cases[] = {
        {{300, std::nullopt}, 300, 250},
        {{std::nullopt, 1.0}, 60, 50},
        {{0, std::nullopt}, 0, 0},
    };
    for (const Case& c : cases) {
        Engine::SceneManager::Reset();
        Engine::Runtime runtime;
        GameLoop loop(runtime);
        LoopSummary s = loop.RunHeadless(c.limits);
        EXPECT_EQ(s.frames, c.frames);
        EXPECT_EQ(s.fixedSteps, c.fixedSteps);
    }
}

TEST(GameLoop, StopRequestEndsAfterTheCurrentFrame)
{
    Engine::SceneManager::Reset();
    Engine::Runtime runtime;
    GameLoop loop(runtime);
    int fixed = 0;
    runtime.AddHook(Engine::RuntimePhase::FixedStep, [&] {
        if (++fixed == 10) loop.RequestStop();
    });
    // No limit is given, so only the hook's request ends this run.
    LoopSummary s = loop.RunHeadless({});
    EXPECT_EQ(s.fixedSteps, 10);
}
