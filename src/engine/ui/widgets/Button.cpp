/*
 * Turns a left click into an onClick emission while the button is interactable and enabled; tint
 * and fields come from Selectable.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/events/PointerEventData.h"

namespace Engine::UI {

void Button::DescribeFields(FieldBuilder<Button>& f) { f.Inherit<Selectable>(); }

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    onClick.Emit();
}

}  // namespace Engine::UI
