/*
 * Checks that resetting the world clears scenes, clock, random numbers and leftover fixed-step
 * time together. The test first disturbs each of these, then resets with a known seed and compares
 * with a fresh start.
 */
#include "SceneFixture.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace {

class Waiter final : public Engine::Component {
public:
    int resumed = 0;

protected:
    // The routine starts inside the first frame and reaches its wait there, so it is first resumed
    // in the second: three frames give two resumptions.
    void Start() override { StartRoutine(CoWait()); }

private:
    Engine::Routine CoWait()
    {
        for (;;) {
            co_await Engine::NextFrame{};
            ++resumed;
        }
    }
};

// Moves the shared generator on by n values, so calls also serve to disturb its state.
std::vector<uint32_t> Draws(int n)
{
    std::vector<uint32_t> values;
    for (int i = 0; i < n; ++i)
        values.push_back(Engine::Random::NextUInt());
    return values;
}

} // namespace

TEST_F(SceneTest, WorldResetStartsEverythingAfreshWithTheSeed)
{
    Engine::Random::InitState(7);
    const std::vector<uint32_t> seven = Draws(4);

    Waiter* waiter = Engine::SceneObject::Create("Waiter")->AddComponent<Waiter>();
    int resets = 0;
    const int step = Engine::World::AddResetStep([&] { ++resets; });
    int removedRuns = 0;
    // Added and removed again before the reset, so its counter must stay at 0.
    Engine::World::RemoveResetStep(Engine::World::AddResetStep([&] { ++removedRuns; }));
    Frames(3, 0.015f); // leaves 0.005 s of a fixed step in the runtime
    ASSERT_EQ(waiter->resumed, 2);
    Draws(3);

    Engine::World::Reset(7);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 0);
    EXPECT_EQ(Engine::Time::frameCount(), 0);
    EXPECT_EQ(Engine::Time::time(), 0.0f);
    EXPECT_EQ(Draws(4), seven);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(removedRuns, 0);
    // With the leftover 0.005 s this would make 0.02 s, a full step.
    runtime.Tick(0.015f);
    EXPECT_EQ(runtime.fixedStepsLastTick(), 0) << "no step left over from before the reset";
    // TearDown resets the world once more after the local counter is gone, so the step that writes
    // to it must be removed first.
    Engine::World::RemoveResetStep(step);
}
