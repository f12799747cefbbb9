#pragma once
// An on/off switch: a click flips isOn, shows or hides the check graphic and reports the value.

#include "engine/core/Signal.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine::UI {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void DescribeFields(FieldBuilder<Toggle>& f);

    Handle<Graphic> graphic;  // shown while on
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // notify false sets the state silently (restoring saved settings).
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool isOn_ = true;
};

}  // namespace Engine::UI
