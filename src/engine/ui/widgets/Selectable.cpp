/*
 * Keeps interactable, pressed and hovered flags and derives one tint from them. Pointer handlers
 * and SetInteractable change their flag first and then call ApplyTint, which picks the colour
 * afresh, so no earlier colour has to be remembered or restored.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/events/PointerEventData.h"

namespace Engine::UI {

void ColorBlock::DescribeFields(FieldBuilder<ColorBlock>& f)
{
    f.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
}

void Selectable::DescribeFields(FieldBuilder<Selectable>& f)
{
    f.Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors)
        .Field("interactable", &Selectable::interactable_);
}

void Selectable::SetInteractable(bool value)
{
    interactable_ = value;
    // Drops a press under way, so enabling the widget again does not bring back the pressed
    // colour.
    if (!value) pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    // Unlike the press, the release is not gated on interactability.
    if (eventData.button != InputButton::Left) return;
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnDisable()
{
    pressed_ = hovered_ = false;
    ApplyTint();
}

void Selectable::ApplyTint()
{
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color tint = colors.normalColor;
    // The first match wins: a widget both pressed and hovered takes pressedColor, and a disabled
    // one ignores both flags.
    if (!interactable_) tint = colors.disabledColor;
    else if (pressed_) tint = colors.pressedColor;
    else if (hovered_) tint = colors.highlightedColor;
    g->SetTint(tint);
}

}  // namespace Engine::UI
