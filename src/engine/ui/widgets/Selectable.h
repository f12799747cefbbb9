/*
 * Gives clickable widgets their pointer state and colours. The pointer handlers feed private
 * flags, ApplyTint turns those into one colour for targetGraphic, and subclasses add what a click
 * does after asking IsInteractable.
 */
#pragma once
// Shared behaviour of buttons and toggles: interactable or not, and the tint of the target
// graphic for the normal, highlighted (pointer over), pressed and disabled states.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine::UI {

struct ColorBlock {
    static void DescribeFields(FieldBuilder<ColorBlock>& f);

    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    // The same grey as pressedColor, told apart by its half alpha.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static void DescribeFields(FieldBuilder<Selectable>& f);

    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Stricter than interactable(): it is also false while the component is inactive or disabled.
    // ApplyTint reads the flag alone.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    // An override has to call this one, as Toggle does, or the tint is not applied on enabling.
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Engine::UI
