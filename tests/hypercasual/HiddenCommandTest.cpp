// The hidden tap code: the screen as a 3 x 3 keypad, and the last presses spelling the code.

#include "hypercasual/HiddenCommand.h"
#include "engine/core/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/events/BaseInput.h"

#include <gtest/gtest.h>

#include <string>

using Morvek::HyperCasual::HiddenCommand;

namespace {

constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;

TEST(HiddenCommand, TheKeypadCountsFromTheBottomLeftToTheTopRight)
{
    struct Case {
        float x, y;
        char digit;
    };
    const Case cases[] = {
        {0, 0, '1'},
        {kWidth / 2, 10, '2'},
        {kWidth - 1, 0, '3'},
        {10, kHeight / 2, '4'},
        {640, 360, '5'},
        {kWidth - 1, 360, '6'},
        {0, kHeight - 1, '7'},
        {640, kHeight - 1, '8'},
        {kWidth - 1, kHeight - 1, '9'},
        {426.6f, 239.9f, '1'},  // just inside the first cell
        {kWidth, kHeight, '9'}, // the far edge belongs to the last cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(HiddenCommand::DigitAt({c.x, c.y}, kWidth, kHeight), c.digit) << c.x << "," << c.y;
}

class HiddenCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::World::Reset(1);
        Engine::Application::SetResolution(static_cast<int>(kWidth), static_cast<int>(kHeight), false);
        command = Engine::SceneObject::Create("Canvas")->AddComponent<HiddenCommand>();
        command->onMatch = [this] { ++matches; };
    }
    void TearDown() override { Engine::World::Reset(1); }

    // One press and release a frame in the middle of each digit's cell, a mouse or a finger.
    void Enter(const std::string& digits, bool touch = false)
    {
        for (const char d : digits) {
            const int i = d - '1';
            const Engine::Vector2 at{(static_cast<float>(i % 3) + 0.5f) * kWidth / 3.0f,
                                     (static_cast<float>(i / 3) + 0.5f) * kHeight / 3.0f};
            Frame(touch ? Engine::EventType::TouchDown : Engine::EventType::MouseDown, at);
            Frame(touch ? Engine::EventType::TouchUp : Engine::EventType::MouseUp, at);
        }
    }
    void Frame(Engine::EventType type, Engine::Vector2 at)
    {
        Engine::UI::BaseInput::Shared().BeginFrame();
        Engine::InputEvent e;
        e.type = type;
        e.position = at;
        Engine::UI::BaseInput::Shared().Feed(e);
        runtime.Tick(1.0f / 60.0f);
    }

    Engine::Runtime runtime;
    HiddenCommand* command = nullptr;
    int matches = 0;
};

TEST_F(HiddenCommandTest, TheLastPressesSpellingTheCodeRunTheMatchWhateverCameBefore)
{
    command->SetPassword("79315");
    Enter("7931");
    EXPECT_EQ(matches, 0);
    Enter("5");
    EXPECT_EQ(matches, 1);
    // Earlier presses do not matter; a wrong press in the middle starts it over.
    Enter("5552279315");
    EXPECT_EQ(matches, 2);
    Enter("7932315", true);
    EXPECT_EQ(matches, 2);
    Enter("79315", true);
    EXPECT_EQ(matches, 3);
}

TEST_F(HiddenCommandTest, WithoutACodeNoPressesMatch)
{
    command->SetPassword("");
    for (const char* presses : {"123456789123456789", "555555555", "1"})
        Enter(presses);
    EXPECT_EQ(matches, 0);
    EXPECT_EQ(command->Word().size(), 9u);
}

} // namespace
