/*
 * Checks when coroutines started on a component run, wait, resume and end. StartRoutine runs the
 * body to its first wait within the call, and later resumptions happen inside a tick, between
 * Update and LateUpdate. A routine lives no longer than its owner and ends when the owner's object
 * is deactivated. The tests read this from the order of journal entries or from flags on the
 * component.
 */
#include "SceneFixture.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Update and LateUpdate write to the journal as well, which gives the routines' entries fixed
// points to be ordered against.
struct Runner : Component {
    Journal* journal = nullptr;
    // The name is taken by value, so the coroutine frame keeps its own copy across the wait.
    Routine Inner(std::string name)
    {
        journal->push_back(name + ".begin");
        co_await NextFrame{};
        journal->push_back(name + ".end");
    }
    Routine Outer()
    {
        journal->push_back("outer.begin");
        // Outer is suspended until Inner has finished, and then goes on in the same frame.
        co_await Inner("inner");
        journal->push_back("outer.after-inner");
        co_await WaitForSeconds{0.25f};
        journal->push_back("outer.after-wait");
    }
    // Has no end of its own, so it stops only when something outside stops it.
    Routine Forever()
    {
        for (;;) {
            journal->push_back("tick");
            co_await NextFrame{};
        }
    }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

class RoutineTest : public SceneTest {
protected:
    Runner* MakeRunner()
    {
        auto* r = SceneObject::Create("R")->AddComponent<Runner>();
        // Must be set before the first tick or StartRoutine, since the hooks and routines use the
        // pointer unchecked.
        r->journal = &journal;
        return r;
    }
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndResumesAfterUpdate)
{
    Runner* r = MakeRunner();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(journal, (Journal{"outer.begin", "inner.begin"}));
    journal.clear();
    runtime.Tick(1.0f / 60);
    // One tick resumes Inner, lets Outer continue and leaves it in its 0.25 s wait, all before
    // LateUpdate.
    EXPECT_EQ(journal, (Journal{"Update", "inner.end", "outer.after-inner", "LateUpdate"}));
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTime)
{
    Runner* r = MakeRunner();
    r->StartRoutine(r->Outer());
    Frames(1);  // inner ends, 0.25 s wait begins
    int frames = 0;
    // The limit of 100 frames makes a wait that never ends fail the test instead of hanging it.
    while (std::find(journal.begin(), journal.end(), "outer.after-wait") == journal.end() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // 0.25 s at 1/60 s per frame is 15 frames, not counting the frame in which the wait began.
    EXPECT_EQ(frames, 15);

    journal.clear();
    Time::SetTimeScale(0.5f);
    r->StartRoutine(r->Outer());
    Frames(1);
    frames = 0;
    while (std::find(journal.begin(), journal.end(), "outer.after-wait") == journal.end() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // At half speed each frame adds only 1/120 s, so the same wait takes 30 frames.
    EXPECT_EQ(frames, 30);
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, DestroyedOwnerOrInactiveObjectEndsTheRoutine)
{
    Runner* r = MakeRunner();
    r->StartRoutine(r->Forever());
    Frames(2);
    r->gameObject().SetActive(false);
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    // Re-activated, it does not come back by itself; a new one runs until the owner goes.
    r->gameObject().SetActive(true);
    r->StartRoutine(r->Forever());
    Frames(1);
    // Destroying the object takes the Runner with it, and the Runner is the routine's owner.
    Destroy(&r->gameObject());
    journal.clear();
    Frames(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, StopRoutineAndRefusedStarts)
{
    Runner* r = MakeRunner();
    RoutineId id = r->StartRoutine(r->Forever());
    EXPECT_TRUE(id);
    r->StopRoutine(id);
    journal.clear();
    Frames(2);
    // No tick entry: the stopped routine is gone, while the component's own hooks carry on.
    EXPECT_EQ(journal, (Journal{"Update", "LateUpdate", "Update", "LateUpdate"}));

    r->gameObject().SetActive(false);
    // A start on an inactive object is refused and returns an id that tests false.
    EXPECT_FALSE(r->StartRoutine(r->Forever()));
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerEndsCleanly)
{
    struct SelfDestruct : Component {
        int after = 0;
        Routine Run()
        {
            co_await NextFrame{};
            // The routine is still executing when its owner is destroyed, so it has to reach the
            // next wait unharmed. By the end of the three frames the object is freed, which is why
            // the test asks only the handle.
            Destroy(&gameObject());
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = SceneObject::Create("S")->AddComponent<SelfDestruct>();
    s->StartRoutine(s->Run());
    Handle<SelfDestruct> h = s;
    Frames(3);
    EXPECT_FALSE(h);
}

TEST_F(RoutineTest, AnInnerRoutineThatNeverWaitsLetsTheOuterGoOnAtOnce)
{
    struct Quick : Component {
        Journal* j = nullptr;
        Routine Nothing() { co_return; }
        // The co_return is never reached, but it makes this function a coroutine; without it the
        // throw would happen in the plain call.
        Routine Throws()
        {
            throw std::runtime_error("bad");
            co_return;
        }
        Routine Run()
        {
            co_await Nothing();
            j->push_back("after-nothing");
            co_await Throws();
            j->push_back("never");
        }
    };
    auto* q = SceneObject::Create("Q")->AddComponent<Quick>();
    q->j = &journal;
    EXPECT_FALSE(q->StartRoutine(q->Run()));  // ended at once (the inner one threw)
    // The inner exception also ends Run, so "never" is missing, and it does not escape from
    // StartRoutine.
    EXPECT_EQ(journal, (Journal{"after-nothing"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame)
{
    struct Waiter : Component {
        bool flag = false;
        bool done = false;
        Routine Run()
        {
            // The predicate reads the flag through this each time it is asked, so setting the flag
            // from outside is enough to end the wait.
            co_await WaitUntil{[this] { return flag; }};
            done = true;
        }
    };
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    Frames(3);
    EXPECT_FALSE(w->done);
    w->flag = true;
    // A single frame after the flag is set both ends the wait and runs the rest of the routine.
    Frames(1);
    EXPECT_TRUE(w->done);
}

}  // namespace
