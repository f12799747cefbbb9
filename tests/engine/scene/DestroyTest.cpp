/*
 * Checks how destruction shows up in handles, searches and hooks before the memory itself is
 * freed. Most tests attach a Recorder that writes to the fixture's journal, destroy something,
 * then look at the state both before and after a frame is ticked. Handles are the observers used
 * throughout, because a raw pointer cannot tell whether its target has gone.
 */
#include "SceneFixture.h"

#include "engine/scene/Handle.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

TEST_F(SceneTest, DestroyHidesAtOnceAndFreesAtTheEndOfTheFrame)
{
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", &root->transform());
    auto* r = child->AddComponent<Recorder>(&journal, "c");
    Handle<SceneObject> childHandle = child;
    Handle<Recorder> recorderHandle = r;
    Handle<SceneObject> copy = childHandle;
    // Drops the Awake and OnEnable entries, so that the comparisons below see only what Destroy
    // causes.
    journal.clear();

    // The hooks run inside this call, and handles, child lists and searches forget the child
    // before any frame is ticked.
    Destroy(child);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(root->Find("Child"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_TRUE(child->destroyed());  // memory still there this frame
    Destroy(child);                   // twice is harmless
    Frames(1);
    EXPECT_EQ(journal.size(), 2u);  // no updates after destruction
    EXPECT_FALSE(childHandle);
}

TEST_F(SceneTest, DestroyingAComponentKeepsTheObject)
{
    SceneObject* o = SceneObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    Handle<SceneObject> object = o;
    // Only the component goes: the object's component list is already empty before the frame ends,
    // and the handle to the object survives the tick.
    Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->componentCount(), 0);
    Frames(1);
    EXPECT_TRUE(object);
}

TEST_F(SceneTest, HandlesOutliveTheirTargetsAndCompare)
{
    Handle<SceneObject> a;
    EXPECT_FALSE(a);
    {
        SceneObject* o = SceneObject::Create("A");
        a = o;
        Handle<SceneObject> b(o);
        EXPECT_TRUE(a == b);
        EXPECT_EQ(a->name(), "A");
        // Frees without waiting for a frame, so from here on only the handles may be asked about
        // o.
        DestroyImmediate(o);
        EXPECT_FALSE(b);
    }
    EXPECT_FALSE(a);
    EXPECT_EQ(a.get(), nullptr);
    // A handle to a derived type converts to a handle to its base and still tracks the same
    // component.
    Handle<Component> up = Handle<Recorder>(SceneObject::Create("B")->AddComponent<Recorder>());
    EXPECT_TRUE(up);
}

TEST_F(SceneTest, UnloadingASceneDestroysItsObjects)
{
    Scene extra = SceneManager::CreateScene("Extra");
    SceneObject* o = SceneObject::Create("A");
    SceneManager::MoveObjectToScene(*o, extra);
    Handle<SceneObject> h = o;
    EXPECT_EQ(o->scene(), extra);
    EXPECT_EQ(extra.rootCount(), 1);
    SceneManager::UnloadScene(extra);
    EXPECT_FALSE(extra.IsValid());
    EXPECT_FALSE(h);
    EXPECT_TRUE(SceneManager::GetActiveScene().IsValid());
    Frames(1);
}

TEST_F(SceneTest, AComponentDestroyedDuringUpdateOfAnotherGetsNoMoreHooks)
{
    struct Killer : Component {
        Handle<Component> victim;
        // From the second frame on the handle yields null, so this also relies on Destroy
        // accepting null.
        void Update() override { Destroy(victim.get()); }
    };
    auto* killer = SceneObject::Create("K")->AddComponent<Killer>();
    auto* victim = SceneObject::Create("V")->AddComponent<Recorder>(&journal, "v");
    killer->victim = victim;
    journal.clear();
    Frames(2);
    // Start ran ahead of the first Update, then the killer, created first, struck before the
    // victim's own turn; hence no v.Update in either frame.
    EXPECT_EQ(journal, (Journal{"v.Start", "v.OnDisable", "v.OnDestroy"}));
}

}  // namespace
