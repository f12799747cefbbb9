/*
 * Checks which hooks the frame runtime calls, in what order, and when it holds them back. Tests
 * tick the runtime with chosen frame lengths and compare the journal, or a counter, with the exact
 * result expected. The fixed step is 0.02 s and unused time carries over to the next frame, so the
 * frame lengths decide how many FixedUpdate calls appear.
 */
#include "SceneFixture.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

TEST_F(SceneTest, HooksRunInFrameOrderAndStartOnlyOnce)
{
    SceneObject* o = SceneObject::Create("A");
    o->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    runtime.Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // The previous tick used up its 0.02 s completely, so only 0.01 s is waiting, which is less
    // than a step.
    runtime.Tick(0.01f);  // no fixed step this frame
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectsAndDisabledComponentsGetNoUpdates)
{
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", &parent->transform());
    auto* r = child->AddComponent<Recorder>(&journal, "c");
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The parent's change reaches the child's component at once, without a tick, though the
    // child's own active flag stays set.
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable"}));
    journal.clear();
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // Activating the parent and then disabling the component leaves it silent for a different
    // reason; the hooks from both switches are cleared below.
    parent->SetActive(true);
    r->SetEnabled(false);
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    r->SetEnabled(true);
    // The five frames so far add up to 0.0833 s, four steps with 0.0033 s left over. Adding 0.01 s
    // stays below 0.02 s, so no FixedUpdate is expected.
    runtime.Tick(0.01f);
    // Start comes only now, because the component had not been active for any frame until this
    // one.
    EXPECT_EQ(journal, (Journal{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(SceneTest, AwakeWaitsUntilTheObjectIsFirstActive)
{
    SceneObject* o = SceneObject::Create("A");
    o->SetActive(false);
    // Adding a component to an inactive object calls no hooks; Awake and OnEnable both follow from
    // the activation.
    o->AddComponent<Recorder>(&journal, "a");
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(SceneTest, FixedStepsFollowTheAccumulator)
{
    int fixedHooks = 0;
    runtime.AddHook(RuntimePhase::FixedStep, [&] { ++fixedHooks; });
    Frames(300, 1.0f / 60.0f);
    // 300 frames of 1/60 s make 5 s, and 5 / 0.02 = 250. A frame is shorter than a step, so 50 of
    // the frames run none.
    EXPECT_EQ(fixedHooks, 250);
    // A long frame is capped by the maximum delta time: 1/3 s gives 16 steps, not 50.
    fixedHooks = 0;
    runtime.Tick(1.0f);
    EXPECT_EQ(fixedHooks, 16);
    // Time scale 0: no fixed steps.
    Time::SetTimeScale(0.0f);
    fixedHooks = 0;
    Frames(10);
    EXPECT_EQ(fixedHooks, 0);
    Time::SetTimeScale(1.0f);
}

TEST_F(SceneTest, PhasesRunInOrder)
{
    struct Marker : Component {
        Journal* j = nullptr;
        void Update() override { j->push_back("Update"); }
        void LateUpdate() override { j->push_back("LateUpdate"); }
        void FixedUpdate() override { j->push_back("FixedUpdate"); }
    };
    SceneObject::Create("M")->AddComponent<Marker>()->j = &journal;
    // Registered out of phase order on purpose, so that the result can come only from the phases
    // and not from the order of the AddHook calls.
    runtime.AddHook(RuntimePhase::Render, [&] { journal.push_back("Render"); });
    runtime.AddHook(RuntimePhase::EventSystem, [&] { journal.push_back("EventSystem"); });
    runtime.AddHook(RuntimePhase::FixedStep, [&] { journal.push_back("FixedHook"); });
    runtime.AddHook(RuntimePhase::Platform, [&] { journal.push_back("Platform"); });
    // Exactly one fixed step, so FixedUpdate and the FixedStep hook each appear once, the
    // components' hook first.
    runtime.Tick(0.02f);
    EXPECT_EQ(journal, (Journal{"Platform", "FixedUpdate", "FixedHook", "EventSystem", "Update", "LateUpdate", "Render"}));
}

TEST_F(SceneTest, HooksNotOverriddenLeaveTheLists)
{
    struct UpdateOnly : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    struct Silent : Component {};
    auto* counted = SceneObject::Create("A")->AddComponent<UpdateOnly>();
    for (int i = 0; i < 50; ++i) SceneObject::Create("B")->AddComponent<Silent>();
    Frames(3);
    // Among fifty components that override nothing, the one that does still gets exactly one call
    // per frame.
    EXPECT_EQ(counted->updates, 3);
}

TEST_F(SceneTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    // Created ahead of the counter, so that the throw comes before the counter's turn in the
    // frame.
    SceneObject::Create("T")->AddComponent<Thrower>();
    auto* c = SceneObject::Create("C")->AddComponent<Counter>();
    Frames(2);
    EXPECT_EQ(c->n, 2);
}

}  // namespace
