// The carousel's arithmetic on small hand-made arcs: where the items sit and where the arc
// starts, how it stops at its ends, the cursor buttons' sum, and the crystal's colour and spin.

#include "arena/tables/SaveData.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/PointerEventData.h"
#include "fighters/Player.h"
#include "fighters/Sword.h"
#include "screens/Crystal.h"
#include "screens/SwordSelection.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace {

// The scene is made active before the camera is created and reset after each test, so the raw
// pointers and references handed out here are good only within one test.
class CarouselArcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Arc"));
        camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    }
    void TearDown() override { Engine::SceneManager::Reset(); }

    // n items holding bare swords "S0", "S1", ..., all unlocked, the one at index current in use.
    SwordSelection& Arc(int n, int current, float stepAngle)
    {
        // A second call adds another carousel to the same scene and leaves the first one alone, so
        // one test can compare arcs with different swords in use.
        Engine::SceneObject* root = Engine::SceneObject::Create("Carousel");
        root->AddComponent<Engine::UI::RectTransform>();
        auto* carousel = root->AddComponent<SwordSelection>();
        carousel->stepAngle = stepAngle;
        SaveData save;
        for (int i = 0; i < n; ++i) {
            Engine::SceneObject* item = Engine::SceneObject::Create("Item", &root->transform());
            item->AddComponent<Engine::UI::RectTransform>();
            const std::string name = fmt::format("S{}", i);
            Engine::SceneObject::Create(name, &item->transform())->AddComponent<Sword>();
            // The save is keyed by the same string that names the sword object, so the unlocked
            // names and the swords hanging under the items agree.
            save.UnlockSword(name);
            carousel->items.emplace_back(item->AddComponent<SwordSelectionItem>());
        }
        save.usingSwordName = fmt::format("S{}", current);
        // Started last, once the step angle, the items and the save are filled in, because the
        // start works out the range and the first rotation from them.
        carousel->ManualStart(*camera, save, nullptr, nullptr, nullptr);
        return *carousel;
    }

    Engine::Camera* camera = nullptr;
};

TEST_F(CarouselArcTest, ItemsSpreadEvenlyAboutTheTopWhereTheSwordInUseStarts)
{
    SwordSelection& arc = Arc(5, 2, 5.0f);
    EXPECT_FLOAT_EQ(arc.AngleRange(), 10.0f);
    // Five items have four gaps of 5 degrees, 20 in all, so the range is 10 to either side and
    // item i stands at 10 - 5 * i.
    const float expected[] = {10.0f, 5.0f, 0.0f, -5.0f, -10.0f};
    for (size_t i = 0; i < 5; ++i) {
        const Engine::Quaternion q = arc.items[i]->transform().localRotation();
        EXPECT_EQ(q, Engine::Quaternion::AngleAxis(expected[i], Engine::Vector3::forward())) << i;
    }
    EXPECT_FLOAT_EQ(arc.Rotation(), 0.0f) << "the sword in use, the third, stands at the top";
    // The last of five items stands at -10 degrees, so the arc must turn by +10 to bring it to the
    // top.
    EXPECT_FLOAT_EQ(Arc(5, 4, 5.0f).Rotation(), 10.0f);
}

TEST_F(CarouselArcTest, ASingleSwordNeverTurnsAndEverySpinBouncesBack)
{
    SwordSelection& arc = Arc(1, 0, 5.0f);
    // One item has no gaps, so both ends of the arc fall on 0 and any turn runs into an end.
    EXPECT_FLOAT_EQ(arc.AngleRange(), 0.0f);
    Engine::UI::PointerEventData drag;
    drag.delta = {-300.0f, 0.0f};
    arc.OnDrag(drag);
    const float speed = arc.RotationSpeed();
    // A drag to the left gives a positive speed. It must be more than zero here, or the bounce
    // check below would compare zero with zero.
    ASSERT_GT(speed, 0.0f);
    arc.ManualUpdate(*camera, 0.02f);
    EXPECT_FLOAT_EQ(arc.Rotation(), 0.0f);
    // The bounce reverses the speed and scales it by bounciness, and one step of damping takes off
    // a further rotationD * 0.02 of it.
    EXPECT_NEAR(arc.RotationSpeed(), -arc.bounciness * speed * (1.0f - arc.rotationD * 0.02f), 1e-5f);
}

TEST_F(CarouselArcTest, BothCursorButtonsHeldCancelOut)
{
    // With the first item in use the arc starts at -10, its lower end, which leaves the left
    // button room to raise the rotation.
    SwordSelection& arc = Arc(5, 0, 5.0f);
    arc.OnLeftCursorDown();
    arc.OnRightCursorDown();
    EXPECT_EQ(arc.Cursor(), 0);
    const float start = arc.Rotation();
    arc.ManualUpdate(*camera, 0.5f);
    EXPECT_FLOAT_EQ(arc.Rotation(), start);
    arc.OnRightCursorUp();
    // Left counts as -1 and right as +1, so letting go of the right button leaves the left one's
    // share of the sum.
    EXPECT_EQ(arc.Cursor(), -1);
    arc.ManualUpdate(*camera, 0.5f);
    EXPECT_FLOAT_EQ(arc.Rotation(), start + arc.cursorSencitivity * 0.5f);
    arc.OnLeftCursorUp();
    EXPECT_EQ(arc.Cursor(), 0);
}

TEST(Crystal, TheFirstColourWordOfTheNameChoosesTheMaterial)
{
    // The colours are tried in a fixed order, not by their place in the name: RedBlueBlade gives
    // blue, 0, and YellowGreen gives green, 1. A name without a colour falls back to 0.
    const struct {
        const char* name;
        int index;
    } cases[] = {{"BlueBlade", 0},    {"GreenBlade", 1},   {"PurpleBlade", 2}, {"RedBlade", 3}, {"YellowBlade", 4},
                 {"BlueRedBlade", 0}, {"RedBlueBlade", 0}, {"Blade", 0},       {"", 0},         {"YellowGreen", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Crystal::ColorIndex(c.name), c.index) << c.name;
}

TEST(Crystal, TurnsAboutItsAxisAndStandsStillWithoutOne)
{
    // These tests have no fixture, so this one makes its own scene and resets it at the end.
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Gem"));
    Engine::SceneObject* gem = Engine::SceneObject::Create("Gem");
    auto* crystal = gem->AddComponent<Crystal>();
    crystal->renderer = gem->AddComponent<Engine::MeshRenderer>();
    // 90 degrees per second for 0.5 s is 45 degrees. The last case is not quite zero, yet it is
    // too short to give an axis and must leave the gem still.
    const struct {
        Engine::Vector3 angularVelocity;
        float degrees;
    } cases[] = {{{0.0f, 90.0f, 0.0f}, 45.0f}, {{0.0f, 0.0f, 0.0f}, 0.0f}, {{0.0f, 5e-6f, 0.0f}, 0.0f}};
    for (const auto& c : cases) {
        // The update turns the gem on from where it stands, so each case goes back to no rotation
        // first.
        gem->transform().SetLocalRotation(Engine::Quaternion::identity());
        crystal->angularVelocity = c.angularVelocity;
        crystal->ManualUpdate(0.5f);
        EXPECT_EQ(gem->transform().localRotation(), Engine::Quaternion::AngleAxis(c.degrees, Engine::Vector3::up()))
            << c.angularVelocity.y;
    }
    Engine::SceneManager::Reset();
}

} // namespace
