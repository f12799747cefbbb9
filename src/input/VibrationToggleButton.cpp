/*
 * Keeps an on/off state, flips it on a button click and shows the matching sprite. ManualStart
 * must run first, since it takes the starting state and subscribes to the button. OnDestroy drops
 * that subscription.
 */
#include "input/VibrationToggleButton.h"

#include "engine/scene/FieldTable.h"

namespace Morvek::HyperCasual {

void VibrationToggleButton::DescribeFields(Engine::FieldBuilder<VibrationToggleButton>& f)
{
    f.Field("button", &VibrationToggleButton::button)
        .Field("icon", &VibrationToggleButton::icon)
        .Field("onSprite", &VibrationToggleButton::onSprite)
        .Field("offSprite", &VibrationToggleButton::offSprite);
}

void VibrationToggleButton::ManualStart(bool supported, bool on)
{
    Engine::UI::Button* b = button.get();
    if (!supported) {
        if (b) b->gameObject().SetActive(false);
        return;
    }
    isOn = on;
    // Without this, a second ManualStart would leave two subscriptions and one click would flip
    // the state twice.
    Unsubscribe();
    // Through a handle: the button may outlive this component.
    if (b) {
        clickToken = b->onClick.Subscribe([self = Engine::Handle<VibrationToggleButton>(this)] {
            if (self) self->OnClick();
        });
    }
    ShowState();
}

void VibrationToggleButton::OnClick()
{
    // Stays set until ResetClicked, so two clicks between polls still report a click although isOn
    // is back where it was.
    clicked = true;
    isOn = !isOn;
    ShowState();
}

void VibrationToggleButton::ShowState()
{
    if (Engine::UI::Image* image = icon.get()) image->SetSprite(isOn ? onSprite : offSprite);
}

void VibrationToggleButton::Unsubscribe()
{
    // A zero token means no subscription, so calling this repeatedly does no harm.
    if (Engine::UI::Button* b = button.get(); b && clickToken) b->onClick.Unsubscribe(clickToken);
    clickToken = 0;
}

void VibrationToggleButton::OnDestroy() { Unsubscribe(); }

}  // namespace Morvek::HyperCasual
