/*
 * Drives the multi-pointer module through whole frames and checks which object gets which event,
 * and in what order. Each test places boxes, feeds touches or mouse events with Frame and compares
 * the journal. The journal grows across frames, so an expectation also holds the lines of earlier
 * frames unless the test cleared it. Tests on presses and drags leave out hover lines through
 * Presses; those on hovering and on lost focus read the raw journal.
 */
#include "InputFixture.h"

using Engine::EventType;

namespace {

// The finger ids 11 and 42 are neither small nor adjacent, so they can't double as indices.
TEST_F(InputTest, TwoFingersPressTwoButtonsInOneFrame)
{
    AddBox("A", 100, 100, 200, 100);
    AddBox("B", 700, 100, 200, 100);
    Frame({Touch(EventType::TouchDown, 11, 150, 150), Touch(EventType::TouchDown, 42, 750, 150)});
    EXPECT_EQ(Presses(), (Journal{"A.Down", "B.Down"}));
    Frame({Touch(EventType::TouchUp, 11, 150, 150), Touch(EventType::TouchUp, 42, 750, 150)});
    // Each finger is finished before the next one: A gets its release and its click before B gets
    // anything.
    EXPECT_EQ(Presses(), (Journal{"A.Down", "B.Down", "A.Up", "A.Click", "B.Up", "B.Click"}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGivePressReleaseClick)
{
    struct Case {
        const char* name;
        std::vector<Engine::InputEvent> events;
    };
    const Case cases[] = {
        {"touch", {Touch(EventType::TouchDown, 1, 150, 150), Touch(EventType::TouchUp, 1, 150, 150)}},
        {"mouse", {Mouse(EventType::MouseDown, 150, 150), Mouse(EventType::MouseUp, 150, 150)}},
    };
    AddBox("A", 100, 100, 200, 100);
    for (const Case& c : cases) {
        journal.clear();
        Frame(c.events);
        EXPECT_EQ(Presses(), (Journal{"A.Down", "A.Up", "A.Click"})) << c.name;
        Frame();
    }
}

// The gap is passed as the length of the second frame, so it is the time between the two clicks.
TEST_F(InputTest, ClickCountGrowsWithinThreeTenthsOfASecondOnTheSameObject)
{
    auto* a = AddBox("A", 100, 100, 200, 100);
    auto* b = AddBox("B", 400, 100, 200, 100);
    // 0.25 s on the same box counts 2; 0.35 s is too late and counts 1; 0.25 s at x 450 lands on
    // B, which starts its own count at 1.
    const struct {
        float gap;
        float secondX;
        int count;
    } cases[] = {{0.25f, 150, 2}, {0.35f, 150, 1}, {0.25f, 450, 1}};
    for (const auto& c : cases) {
        // A frame of a full second separates this click from the previous case, so the count
        // starts over.
        Frame({Mouse(EventType::MouseDown, 150, 150), Mouse(EventType::MouseUp, 150, 150)}, 1.0f);
        Frame({Mouse(EventType::MouseDown, c.secondX, 150), Mouse(EventType::MouseUp, c.secondX, 150)}, c.gap);
        EXPECT_EQ((c.secondX < 300 ? a : b)->lastClickCount, c.count) << "gap " << c.gap << " at x " << c.secondX;
    }
}

TEST_F(InputTest, DragThenReleaseDropsAndEndsTheDragWithoutClick)
{
    // A swipeable panel with a button on it, and a drop zone beside it.
    auto* panel = AddBox<DragJournal>("Panel", 0, 0, 600, 400);
    // The button handles no drags, so as a child of the panel it gets the press while the panel
    // above it gets the drag.
    AddBox("Button", 100, 100, 200, 100, &panel->gameObject());
    AddBox<DragJournal>("Zone", 800, 100, 200, 200);

    Frame({Touch(EventType::TouchDown, 5, 150, 150)});
    // Once the drag begins the button is released without a click, because the drag belongs to
    // another object.
    Frame({Touch(EventType::TouchMove, 5, 400, 150)});
    // x 850 lies outside the panel (0 to 600) and inside the zone (800 to 1000): the drag stays
    // with the panel, and the zone gets the drop before the panel's EndDrag.
    Frame({Touch(EventType::TouchMove, 5, 850, 150)});
    Frame({Touch(EventType::TouchUp, 5, 850, 150)});
    EXPECT_EQ(Presses(), (Journal{"Button.Down", "Panel.InitDrag", "Panel.BeginDrag", "Button.Up", "Panel.Drag",
                                  "Panel.Drag", "Zone.Drop", "Panel.EndDrag"}));
}

TEST_F(InputTest, FocusLossEndsADragOnDesktopsOnlyAndLeavesAPlainPressAlone)
{
    struct Case {
        const char* family;
        bool drags;
        // What the two frames after the focus loss write: an idle one, then a move if the case
        // drags or another idle one if not.
        Journal afterFocusLoss;
    };
    // The first panel still gets a click, as it took both press and drag and the pointer is still
    // over it; the later move to 320 adds nothing. On Android the drag goes on with that move.
    const Case cases[] = {
        {"Linux", true, {"Panel.Up", "Panel.Click", "Panel.EndDrag"}},
        {"Android", true, {"Panel.Drag"}},
        {"Linux", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << (c.drags ? ", dragging" : ", a plain press"));
        journal.clear();
        input().operatingSystemFamily = c.family;
        Engine::Application::SetFocused(true);
        AddBox<DragJournal>("Panel", 0, 0, 600, 400);
        Frame({Mouse(EventType::MouseDown, 100, 100)});
        if (c.drags) {
            Frame({Mouse(EventType::MouseMove, 300, 100)});
            ASSERT_EQ(Presses(), (Journal{"Panel.Down", "Panel.InitDrag", "Panel.BeginDrag", "Panel.Drag"}));
        } else {
            ASSERT_EQ(Presses(), (Journal{"Panel.Down", "Panel.InitDrag"}));
        }

        journal.clear();
        Engine::Application::SetFocused(false);
        Frame();
        if (c.drags)
            Frame({Mouse(EventType::MouseMove, 320, 100)});
        else
            Frame();
        EXPECT_EQ(Presses(), c.afterFocusLoss);

        // Back in focus, the next press is processed again.
        journal.clear();
        Engine::Application::SetFocused(true);
        Frame({Mouse(EventType::MouseUp, 320, 100)});
        Frame({Mouse(EventType::MouseDown, 100, 100)});
        EXPECT_FALSE(Presses().empty());
        Frame({Mouse(EventType::MouseUp, 100, 100)});
        // The panel is the canvas's only child, so index 0 finds it. The next case adds a new one
        // with the same name, and the journal could not tell two of them apart.
        Destroy(&canvasObject->transform().GetChild(0)->gameObject());
        Frame();
    }
}

TEST_F(InputTest, NothingIsProcessedWhileUnfocusedOnADesktop)
{
    AddBox("A", 100, 100, 200, 100);
    Engine::Application::SetFocused(false);
    Frame({Touch(EventType::TouchDown, 1, 150, 150), Touch(EventType::TouchUp, 1, 150, 150)});
    Frame({Mouse(EventType::MouseDown, 150, 150), Mouse(EventType::MouseUp, 150, 150)});
    EXPECT_TRUE(journal.empty());
}

// Outer gets no exit while the mouse is over Inner, its child, and no second enter when the mouse
// returns. Only the move to (900, 600) leaves both.
TEST_F(InputTest, EnterAndExitFollowTheMouseAcrossNestedObjects)
{
    auto* outer = AddBox("Outer", 0, 0, 600, 400);
    AddBox("Inner", 100, 100, 100, 100, &outer->gameObject());
    Frame({Mouse(EventType::MouseMove, 50, 50)});
    Frame({Mouse(EventType::MouseMove, 150, 150)});
    Frame({Mouse(EventType::MouseMove, 50, 50)});
    Frame({Mouse(EventType::MouseMove, 900, 600)});
    EXPECT_EQ(journal, (Journal{"Outer.Enter", "Inner.Enter", "Inner.Exit", "Outer.Exit"}));
}

}  // namespace
