// A game controller plays the duel: the stick steers the pointer to where a stroke starts, the
// trigger held draws it through the enemy, and the hero's sword takes the path; the same pointer
// opens the sword carousel and picks a sword in it.

#include "CarouselFixture.h"
#include "DuelFixture.h"

#include "fighters/Player.h"
#include "arena/LocusDrawer.h"
#include "engine/core/Application.h"
#include "engine/ui/events/GamepadPointer.h"

#include <algorithm>
#include <cmath>

namespace {

class GamepadPlayTest : public DuelFixture {
protected:
    GamepadPlayTest()
    {
        // After the fixture's hook has started the frame's input, as the app feeds it.
        runtime.AddHook(Engine::RuntimePhase::Platform, [this] {
            for (const Engine::InputEvent& e : padRecords) pointer.Feed(e);
            padRecords.clear();
            pointer.Advance(1.0f / 60.0f, Engine::Application::screenWidth(), Engine::Application::screenHeight(),
                            Engine::UI::BaseInput::Shared());
        });
    }
    void Axis(Engine::PadAxis axis, float value)
    {
        Engine::InputEvent e;
        e.type = Engine::EventType::PadAxis;
        e.padId = 3;
        e.padAxis = axis;
        e.value = value;
        padRecords.push_back(e);
    }
    // Pushes the stick towards the target each frame, gently when near, as a player aims.
    bool SteerTo(Engine::Vector2 target, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames; ++i) {
            const Engine::Vector2 to = target - pointer.cursor();
            const float distance = std::sqrt(to.x * to.x + to.y * to.y);
            if (distance < 4.0f) {
                Axis(Engine::PadAxis::LeftX, 0.0f);
                Axis(Engine::PadAxis::LeftY, 0.0f);
                runtime.Tick(1.0f / 60.0f);
                return true;
            }
            const float push = std::clamp(0.35f + distance / 200.0f, 0.0f, 1.0f);
            Axis(Engine::PadAxis::LeftX, to.x / distance * push);
            Axis(Engine::PadAxis::LeftY, to.y / distance * push);
            runtime.Tick(1.0f / 60.0f);
        }
        return false;
    }

    // A press and release of A, a frame each.
    void PressA()
    {
        for (const Engine::EventType type : {Engine::EventType::PadButtonDown, Engine::EventType::PadButtonUp}) {
            Engine::InputEvent e;
            e.type = type;
            e.padId = 3;
            e.padButton = Engine::PadButton::A;
            padRecords.push_back(e);
            runtime.Tick(1.0f / 60.0f);
        }
    }

    Engine::UI::GamepadPointer pointer;
    std::vector<Engine::InputEvent> padRecords;
};

class GamepadCarouselTest : public CarouselFixture<GamepadPlayTest> {};

}  // namespace

TEST_F(GamepadPlayTest, TheStickAndTriggerDrawAStrokeTheHeroFollows)
{
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Driver().GetState() == Main::State::Drawing; }));
    const std::vector<Engine::Vector2> plan = DuelBot(Driver(), DuelBot::Strategy::Aim).PlanStroke();
    ASSERT_GE(plan.size(), 2u);

    ASSERT_TRUE(SteerTo(plan.front()));
    EXPECT_EQ(Driver().GetState(), Main::State::Drawing) << "moving the cursor alone draws nothing";
    Axis(Engine::PadAxis::RightTrigger, 1.0f);
    runtime.Tick(1.0f / 60.0f);
    ASSERT_TRUE(pointer.pressed());
    for (size_t i = 1; i < plan.size(); ++i) ASSERT_TRUE(SteerTo(plan[i]));
    Axis(Engine::PadAxis::RightTrigger, 0.0f);

    ASSERT_TRUE(TickUntil([&] { return Driver().GetState() == Main::State::Playing; }, 10));
    const LocusDrawer& drawer = *Engine::FindObjectOfType<LocusDrawer>();
    EXPECT_NE(drawer.HeroSpline(), nullptr) << "a stroke, not a tap";
}

TEST_F(GamepadCarouselTest, ThePadOpensTheCarouselAndPicksASword)
{
    StartWithSave(Unlocked({"Katana"}, {}));
    WaitForDrawing();
    ASSERT_TRUE(SteerTo(ScreenCentre(HudButton())));
    PressA();
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.OpenedSwordSelection() != nullptr; }, 10));
    TickUntil([] { return false; }, 2);

    ASSERT_TRUE(SteerTo(ScreenCentre(Item("Katana").button->gameObject())));
    PressA();
    ASSERT_TRUE(TickUntil([&] { return main.OpenedSwordSelection() == nullptr; }, 10));
    EXPECT_EQ(main.CurrentLevel()->Hero()->SwordObject()->name(), "Katana");
}
