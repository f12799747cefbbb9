// The HUD's own arithmetic: digits, the hint finger's slide and when it shows, the pop-in approach.

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "screens/Instruction.h"
#include "screens/LevelComplete.h"
#include "screens/LevelIndexView.h"
#include "screens/MainUi.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class HudTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Hud")); }
    void TearDown() override { Engine::SceneManager::Reset(); }

    // The rect is added before the image that is laid out by it. Without a parent the object
    // stands at the root of the scene.
    Engine::UI::Image* NewImage(const char* name, Engine::SceneObject* parent = nullptr)
    {
        auto* o = Engine::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        o->AddComponent<Engine::UI::RectTransform>();
        return o->AddComponent<Engine::UI::Image>();
    }
};

TEST_F(HudTest, LevelNumberShowsItsDigitsWithoutLeadingZeros)
{
    auto* view = Engine::SceneObject::Create("LevelIndex")->AddComponent<LevelIndexView>();
    for (int i = 0; i < 5; ++i) view->digits.emplace_back(NewImage("Digit"));
    // Each digit gets a circle of a different size, so a wrong digit cannot pass for the right
    // one.
    for (int d = 0; d < 10; ++d) view->digitSprites.push_back(Engine::UI::Sprite::Circle(8 + d));
    // 105 keeps its inner zero and hides only the two places above it, while 0 still shows one
    // digit. 123456 needs six places and is held at 99999. One view serves all the cases, so 0
    // after 105 also proves that digits are hidden again.
    const struct {
        int shown;
        std::vector<int> digits;  // ones first; -1 hidden
    } cases[] = {{7, {7, -1, -1, -1, -1}}, {105, {5, 0, 1, -1, -1}}, {0, {0, -1, -1, -1, -1}},
                 {123456, {9, 9, 9, 9, 9}}};
    for (const auto& c : cases) {
        view->Show(c.shown);
        for (int i = 0; i < 5; ++i) {
            Engine::UI::Image& image = *view->digits[i];
            SCOPED_TRACE(testing::Message() << c.shown << " digit " << i);
            EXPECT_EQ(image.enabled(), c.digits[i] >= 0);
            if (c.digits[i] >= 0) {
                EXPECT_EQ(image.sprite, view->digitSprites[c.digits[i]]);
            }
        }
    }
    // This reads what the last case left behind, so 123456 has to stay at the end of the table.
    EXPECT_EQ(view->Index(), 99999);
}

TEST_F(HudTest, FingerSlidesDeceleratingAndFadesThenStartsAgain)
{
    auto* root = Engine::SceneObject::Create("Instruction");
    auto* instruction = root->AddComponent<Instruction>();
    instruction->root = root;
    instruction->fingerImage = NewImage("Finger", root);
    instruction->start = {0, 0};
    instruction->end = {100, 40};
    instruction->moveDuration = 1.0f;
    instruction->Show();
    // Halfway through, the part still to go is (1 - 0.5) squared, 0.25. The finger has therefore
    // covered 0.75 of the way, to 75 and 30, and its alpha is the remaining 0.25.
    instruction->ManualUpdate(0.5f);
    auto* rect = instruction->fingerImage->rectTransform();
    EXPECT_NEAR(rect->anchoredPosition.x, 75.0f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.y, 30.0f, 1e-4f);
    EXPECT_NEAR(instruction->fingerImage->GetColor().a, 0.25f, 1e-5f);
    // The second half completes the slide, which wraps straight round to the start position at
    // full alpha.
    instruction->ManualUpdate(0.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 1e-4f);
    EXPECT_NEAR(instruction->fingerImage->GetColor().a, 1.0f, 1e-5f);
}

TEST_F(HudTest, LevelCompletePopsInFrameRateIndependently)
{
    auto* pop = Engine::SceneObject::Create("Pop")->AddComponent<LevelComplete>();
    // With its own updating off, only the calls below move the animation, so the elapsed time is
    // exactly known.
    pop->autoUpdate = false;
    pop->main = NewImage("Main");
    pop->back = NewImage("Back");
    pop->Show();
    // Ten steps of 0.01 s make 0.1 s. The scale closes in at 16 per second, leaving exp(-1.6), so
    // it reaches about 0.80; the flash fades at 4 per second, to exp(-0.4), about 0.67.
    // Exponential steps multiply together, so the frame length drops out.
    for (int i = 0; i < 10; ++i) pop->ManualUpdate(0.01f);
    EXPECT_NEAR(pop->main->transform().localScale().x, 1.0f - std::exp(-1.6f), 1e-4f);
    EXPECT_NEAR(pop->back->GetColor().a, std::exp(-0.4f), 1e-4f);

    pop->SetEnableAnimation(false);
    // Without animation, showing jumps to the final state: full scale at once and no flash.
    pop->Show();
    EXPECT_FLOAT_EQ(pop->main->transform().localScale().x, 1.0f);
    EXPECT_FALSE(pop->back->enabled());

    // A caption without a flash behind it pops in alone.
    pop->SetEnableAnimation(true);
    pop->back = nullptr;
    // The scale was left at 1 above, so reaching 0.80 again shows that each showing starts over
    // from zero.
    pop->Show();
    for (int i = 0; i < 10; ++i) pop->ManualUpdate(0.01f);
    EXPECT_NEAR(pop->main->transform().localScale().x, 1.0f - std::exp(-1.6f), 1e-4f);
}

TEST_F(HudTest, HintFingerShowsOnTheFirstLevelsAtOnceAndLaterAfterIdleSeconds)
{
    auto* hud = Engine::SceneObject::Create("Hud")->AddComponent<MainUi>();
    auto* root = Engine::SceneObject::Create("Instruction");
    auto* instruction = root->AddComponent<Instruction>();
    instruction->root = root;
    instruction->fingerImage = NewImage("Finger", root);
    hud->instruction = instruction;
    hud->hintLevelCount = 3;
    hud->idleHintDelay = 4.0f;
    // Starting must leave the finger hidden, otherwise the first case would pass without the hint
    // having done anything.
    hud->ManualStart({});
    ASSERT_FALSE(instruction->Visible());

    // With a count of 3, levels 0 to 2 show the finger at once and level 3 is the first that
    // waits. The last two cases stand just either side of the 4 s delay.
    const struct {
        int levelIndex;
        float idleSeconds;
        bool shown;
    } cases[] = {{0, 0.0f, true}, {2, 0.0f, true}, {3, 0.0f, false}, {5, 3.9f, false}, {5, 4.1f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelIndex << " after " << c.idleSeconds << " s");
        hud->BeginStrokeHint(c.levelIndex);
        // A case with no idle time runs no update at all, so there the finger has to appear in
        // BeginStrokeHint itself.
        for (float t = 0.0f; t < c.idleSeconds; t += 0.1f) hud->ManualUpdate(0.1f);
        EXPECT_EQ(instruction->Visible(), c.shown);
        hud->HideInstruction();
    }
    // Once the stroke has begun the finger stays away, however long the round then lasts.
    hud->BeginStrokeHint(0);
    hud->HideInstruction();
    // Ten seconds pass, well over the idle delay, so hiding must also have stopped the idle count
    // and not just the picture.
    for (int i = 0; i < 100; ++i) hud->ManualUpdate(0.1f);
    EXPECT_FALSE(instruction->Visible());
}

}  // namespace
