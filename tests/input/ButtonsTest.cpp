/*
 * Drives on-screen buttons with made-up touches and checks what they fire, in which order, and how
 * they look meanwhile. Callbacks and messages of the buttons from MakeButton go into the journal,
 * which the tests compare or count. Touches pass through Frame, so they also exercise hit testing,
 * while a few tests call the handlers directly to get past it. The vibration toggle is built by
 * hand and checked through its state and sprite instead.
 */
#include "InputFixture.h"
#include "input/DownButton.h"
#include "input/VibrationToggleButton.h"

using Engine::Color;
using Engine::EventType;
using Morvek::DownButton;

namespace {

class ButtonsTest : public InputTest {
protected:
    // With anchors and pivot at zero, the button covers 100 to 300 across and 100 to 200 up from
    // its parent's corner, so touches at 150 and 250 both land on it. Callbacks are set before
    // ManualStart, which takes the receiver of the message.
    DownButton* MakeButton(const std::string& name, bool useClick, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto* r = o->AddComponent<Engine::UI::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = Engine::Vector2(0.0f, 0.0f);
        r->anchoredPosition = {100, 100};
        r->sizeDelta = {200, 100};
        auto* image = o->AddComponent<Engine::UI::Image>();
        image->color = Color(0.2f, 0.6f, 1.0f);
        auto* b = o->AddComponent<DownButton>();
        b->rectTransform = r;
        b->graphic = image;
        b->message = name + "!";
        b->useClick = useClick;
        b->DownCallback = [this](auto&) { journal.push_back("down"); };
        b->BeginDragCallback = [this](auto&) { journal.push_back("begin-drag"); };
        b->ManualStart([this](const std::string& m) { journal.push_back("fire " + m); });
        return b;
    }
    static std::vector<Engine::InputEvent> Tap()
    {
        return {Touch(EventType::TouchDown, 1, 150, 150), Touch(EventType::TouchUp, 1, 150, 150)};
    }
};

TEST_F(ButtonsTest, FiresOnPressOrOnAClickThatWasNotADrag)
{
    struct Case {
        bool useClick;
        bool drag;
        bool fires;
    };
    // With useClick off, the press fires at once and a later drag changes nothing. With it on, the
    // release fires unless a drag came between.
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        journal.clear();
        DownButton* b = MakeButton("B", c.useClick);
        Frame({Touch(EventType::TouchDown, 1, 150, 150)});
        EXPECT_EQ(b->GetComponent<Engine::UI::Image>()->color, Color(0.5f, 0.5f, 0.5f, 1.0f));
        if (c.drag) Frame({Touch(EventType::TouchMove, 1, 250, 150)});
        // The release is at 250 in every case. Without a move event before it, this still counts
        // as a click, and since 250 lies on the button, a drag is refused for being a drag, not
        // for leaving.
        Frame({Touch(EventType::TouchUp, 1, 250, 150)});
        int fired = static_cast<int>(std::count(journal.begin(), journal.end(), "fire B!"));
        EXPECT_EQ(fired, c.fires ? 1 : 0) << "useClick " << c.useClick << " drag " << c.drag;
        EXPECT_EQ(b->GetComponent<Engine::UI::Image>()->color, Color(0.2f, 0.6f, 1.0f));
        // The next case puts its button in the same place, so the old one must be gone at once or
        // it would still lie under the touches.
        Engine::DestroyImmediate(&b->gameObject());
    }
}

TEST_F(ButtonsTest, DisabledButtonForwardsOnlyDrags)
{
    DownButton* b = MakeButton("B", false);
    b->SetEnabled(false);
    Engine::UI::PointerEventData e;
    // Called directly, so nothing filters the events before the button does. This one would fire
    // on a press if enabled; here it neither fires, reports "down" nor changes colour.
    b->OnPointerDown(e);
    b->OnPointerClick(e);
    b->OnBeginDrag(e);
    EXPECT_EQ(journal, (Journal{"begin-drag"}));
    EXPECT_EQ(b->GetComponent<Engine::UI::Image>()->color, Color(0.2f, 0.6f, 1.0f));
}

TEST_F(ButtonsTest, InactiveButtonsAndEmptySoundNames)
{
    // Under an inactive parent the handlers run but nothing fires.
    Engine::SceneObject* hidden = Engine::SceneObject::Create("Hidden", &canvasObject->transform());
    hidden->AddComponent<Engine::UI::RectTransform>()->Stretch();
    DownButton* b = MakeButton("B", false, hidden);
    hidden->SetActive(false);
    b->soundName = "se_button";
    b->Fire();
    EXPECT_TRUE(journal.empty());

    // Without a sound name (and without a sound manager) the message still arrives.
    hidden->SetActive(true);
    b->soundName.clear();
    // Press and release arrive in one frame. The button fires on the press, and its down callback
    // runs before the message.
    Frame(Tap());
    EXPECT_EQ(journal, (Journal{"down", "fire B!"}));
}

TEST_F(ButtonsTest, VibrationToggleFlipsAndHidesWithoutAVibrator)
{
    Engine::SceneObject* o = Engine::SceneObject::Create("Vibration", &canvasObject->transform());
    auto* r = o->AddComponent<Engine::UI::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = Engine::Vector2(0.0f, 0.0f);
    r->anchoredPosition = {100, 100};
    r->sizeDelta = {200, 100};
    auto* icon = o->AddComponent<Engine::UI::Image>();
    auto* button = o->AddComponent<Engine::UI::Button>();
    auto* toggle = o->AddComponent<Morvek::HyperCasual::VibrationToggleButton>();
    toggle->button = button;
    toggle->icon = icon;
    toggle->onSprite = Engine::UI::Sprite::Circle(8);
    toggle->offSprite = Engine::UI::Sprite::Circle(4);

    // The first argument says whether there is a vibrator, the second whether the setting is on;
    // the call at the end passes false for the first and the whole object is hidden.
    toggle->ManualStart(true, true);
    EXPECT_EQ(icon->sprite, toggle->onSprite);
    Frame(Tap());
    EXPECT_TRUE(toggle->Clicked());
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(icon->sprite, toggle->offSprite);
    Frame(Tap());
    EXPECT_TRUE(toggle->IsOn());
    // Clicked stays set over any number of taps until ResetClicked, so it does not tell whether
    // the setting has ended up changed: two taps bring it back to on.
    EXPECT_TRUE(toggle->Clicked());
    toggle->ResetClicked();
    EXPECT_FALSE(toggle->Clicked());

    toggle->ManualStart(false, true);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
