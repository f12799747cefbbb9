/*
 * Keeps the check graphic in step with isOn_. A click passes through SetIsOn, which stores the
 * value, updates the graphic and only then notifies, so listeners see the finished state.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/events/PointerEventData.h"

namespace Engine::UI {

void Toggle::DescribeFields(FieldBuilder<Toggle>& f)
{
    f.Inherit<Selectable>().Field("graphic", &Toggle::graphic).Field("isOn", &Toggle::isOn_);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetIsOn(bool value, bool notify)
{
    // Setting the present value emits nothing, so a listener may write the same value back without
    // starting a loop.
    if (value == isOn_) return;
    isOn_ = value;
    ShowGraphic();
    if (notify) onValueChanged.Emit(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace Engine::UI
