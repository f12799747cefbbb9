/*
 * Checks how pointers are followed across the whole screen. The handler takes points that hit no
 * button, passes their events to a receiver and remembers the pointers it was raycast for;
 * PointerState keeps a press position and a current position for each id. In a frame,
 * ManualLateUpdate first drops stale pointers from the handler, then UpdatePositions carries the
 * rest into the state. The last test runs PointerState alone on a clock it controls.
 */
#include "InputFixture.h"
#include "input/FullScreenInputHandler.h"
#include "input/PointerState.h"

using Engine::EventType;
using Engine::Vector2;
using Morvek::FullScreenInputHandler;
using Morvek::PointerState;

namespace {

class PointerTrackingTest : public InputTest {
protected:
    void SetUp() override
    {
        // The base resets the world and builds the event system and canvas, so it must run before
        // any object is created here.
        InputTest::SetUp();
        Engine::SceneObject* driver = Engine::SceneObject::Create("Main");
        // Events that reach the receiver show up in the journal as "Main.Down" and so on.
        receiver = driver->AddComponent<EventJournal>(&journal);
        Engine::SceneObject* camera = Engine::SceneObject::Create("Camera");
        camera->transform().SetPosition({0.0f, 2.0f, -5.0f});
        handler = Engine::SceneObject::Create("Input")->AddComponent<FullScreenInputHandler>();
        handler->attachedCamera = camera;
        handler->receiver = driver;
        handler->distanceFromCamera = 3.0f;
    }

    Engine::UI::PointerEventData At(Vector2 p, int id = 0)
    {
        Engine::UI::PointerEventData e;
        e.position = p;
        e.pointerId = id;
        return e;
    }

    // The journal component on the driver; the handler's own field of this name holds the driver
    // object.
    EventJournal* receiver = nullptr;
    FullScreenInputHandler* handler = nullptr;
};

TEST_F(PointerTrackingTest, RaycastAcceptsOnlyPointsOnTheScreen)
{
    struct Case {
        Vector2 p;
        bool hit;
    };
    // The accepted range is half open, 0 up to but not including 1280 and 720: 1279.5 hits and
    // 1280 misses. NAN must miss too, although each comparison with it is false.
    const Case cases[] = {{{0, 0}, true},       {{1279.5f, 719.5f}, true}, {{1280, 10}, false},
                          {{10, 720}, false},    {{-0.5f, 10}, false},      {{10, -1}, false},
                          {{NAN, 10}, false}};
    // Raycast must append and leave these in place. The first accepted point therefore gets index
    // 2 and the next one 3.
    std::vector<Engine::UI::RaycastResult> hits(2);  // two earlier hits
    for (const Case& c : cases) {
        Vector2 before = handler->ScreenPosition();
        size_t count = hits.size();
        handler->Raycast(At(c.p), hits);
        ASSERT_EQ(hits.size(), count + (c.hit ? 1 : 0)) << c.p.x << "," << c.p.y;
        if (!c.hit) {
            // A rejected point must not overwrite the last accepted position.
            EXPECT_EQ(handler->ScreenPosition(), before);
            continue;
        }
        const Engine::UI::RaycastResult& r = hits.back();
        EXPECT_EQ(r.index, static_cast<float>(count));
        EXPECT_EQ(r.gameObject.get(), &receiver->gameObject());
        EXPECT_EQ(r.module(), handler);
        EXPECT_FLOAT_EQ(r.distance, 3.0f);
        // The camera stands at z -5 and the hit lies 3 in front of it, so z is -2; the normal
        // points back towards the camera.
        EXPECT_FLOAT_EQ(r.worldPosition.z, -2.0f);
        EXPECT_FLOAT_EQ(r.worldNormal.z, -1.0f);
        EXPECT_EQ(handler->ScreenPosition(), c.p);
    }
}

TEST_F(PointerTrackingTest, ReceiverGetsTouchesThatNoButtonTakes)
{
    AddBox("Button", 100, 100, 200, 100);
    Frame({Touch(EventType::TouchDown, 1, 150, 150), Touch(EventType::TouchDown, 2, 900, 500)});
    Frame({Touch(EventType::TouchUp, 1, 150, 150), Touch(EventType::TouchUp, 2, 900, 500)});
    EXPECT_EQ(Presses(), (Journal{"Button.Down", "Main.Down", "Button.Up", "Button.Click", "Main.Up", "Main.Click"}));
    // Finger 2 is handled last, and its point is the one that stays.
    EXPECT_EQ(handler->ScreenPosition(), Vector2(900, 500));
}

TEST_F(PointerTrackingTest, ManualLateUpdateDropsPointersNotSeenThisFrame)
{
    PointerState state;
    Frame({Touch(EventType::TouchDown, 1, 100, 100), Touch(EventType::TouchDown, 2, 200, 100)});
    // Nothing connects this state to the events, so the presses are entered by hand. Ids 0 and 1
    // are the pointer ids given to fingers 1 and 2.
    state.OnDown(0, {100, 100});
    state.OnDown(1, {200, 100});
    handler->ManualLateUpdate();
    state.UpdatePositions(*handler);
    ASSERT_NE(handler->GetPointer(0), nullptr);
    ASSERT_NE(handler->GetPointer(1), nullptr);

    // Finger 2 lifts; finger 1 moves and is raycast again.
    Frame({Touch(EventType::TouchMove, 1, 130, 110), Touch(EventType::TouchUp, 2, 200, 100)});
    // Finger 2 sends nothing in this frame, so the handler drops pointer 1. UpdatePositions then
    // marks it released in the state, without any call to OnUp.
    Frame({Touch(EventType::TouchMove, 1, 140, 110)});
    handler->ManualLateUpdate();
    EXPECT_EQ(handler->GetPointer(1), nullptr);
    state.UpdatePositions(*handler);
    EXPECT_TRUE(state.GetPointer(0).Down());
    EXPECT_FALSE(state.GetPointer(1).Down());
    EXPECT_EQ(state.GetPointer(0).ScreenPosition(), Vector2(140, 110));
    // Measured from the press at (100, 100), not from the previous frame at (130, 110).
    EXPECT_EQ(state.GetPointer(0).DownScreenPositionDelta(), Vector2(40, 10));
}

TEST(PointerStateTest, QueriesOverPressedPointers)
{
    Engine::Application::SetResolution(1080, 1920, false);
    auto tick = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
    // The lambda captures tick by reference, so moving tick forward moves the clock of the state.
    PointerState state([&] { return tick; });

    EXPECT_FALSE(state.AnyDown());
    EXPECT_FALSE(state.NewestNormalizedPointer());
    state.OnUp(9);  // never seen: created, not pressed
    EXPECT_FALSE(state.AnyDown());

    // Two presses in the same clock tick: the one added first is the newest.
    state.OnDown(3, {108, 216});
    state.OnDown(4, {540, 540});
    ASSERT_TRUE(state.NewestNormalizedPointer());
    // Both axes are divided by 1080: 108 / 1080 = 0.1 and 216 / 1080 = 0.2. Dividing y by the
    // height of 1920 would give 0.1125.
    EXPECT_EQ(*state.NewestNormalizedPointer(), Vector2(0.1f, 0.2f));
    tick += std::chrono::milliseconds(5);
    state.OnDown(5, {1080, 0});
    EXPECT_EQ(*state.NewestNormalizedPointer(), Vector2(1.0f, 0.0f));
    state.OnUp(5);

    // Pointers 3 and 4 each move by (10, 0).
    for (int id : {3, 4}) {
        PointerState::Pointer& p = state.GetPointer(id);
        p.prevScreenPosition = p.screenPosition;
        p.screenPosition = p.screenPosition + Vector2(10, 0);
    }
    EXPECT_EQ(state.DownPointerDeltaSum(), Vector2(10, 0));
    // Two moves of 10 pixels add up to 20, divided by 1080.
    EXPECT_EQ(state.DownNormalizedPointerDeltaSum(), Vector2(20.0f / 1080.0f, 0.0f));
    EXPECT_EQ(state.NormalizedPointerDeltaSum(), Vector2(20.0f / 1080.0f, 0.0f));

    // Released pointers keep their press position.
    state.GetPointer(5).screenPosition = {0, 0};
    state.ResetDownPointers();
    EXPECT_EQ(state.DownNormalizedPointerDeltaSum(), Vector2());
    EXPECT_EQ(state.GetPointer(5).DownScreenPosition(), Vector2(1080, 0));
    EXPECT_EQ(state.GetPointers().size(), 4u);
    // Released pointers stay in the list, and 9 is at the front because OnUp created it before the
    // others were pressed.
    EXPECT_EQ(state.GetPointers().front()->Id(), 9);
    // The resolution is static and would carry over into later tests.
    Engine::Application::SetResolution(1280, 720, false);
}

}  // namespace
