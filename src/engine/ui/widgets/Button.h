#pragma once
// The standard button: a click (press and release on it without dragging away) calls onClick.

#include "engine/core/Signal.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void DescribeFields(FieldBuilder<Button>& f);

    Signal<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine::UI
