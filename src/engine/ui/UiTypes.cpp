/*
 * Registers UI components under their content names, then the font resource kind. It is a separate
 * function from Engine::RegisterUiTypes, which also registers the render types and Outline.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Font.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

namespace Engine::UI {

void RegisterUiTypes()
{
    // A component class missing from this list cannot be named by content through this function,
    // so a new one needs its own line here.
    RegisterComponentType<EventSystem>("EventSystem");
    RegisterComponentType<GraphicRaycaster>("GraphicRaycaster");
    RegisterComponentType<Canvas>("Canvas");
    RegisterComponentType<RectTransform>("RectTransform");
    RegisterComponentType<Image>("Image");
    RegisterComponentType<RawImage>("RawImage");
    RegisterComponentType<Text>("Text");
    RegisterComponentType<Button>("Button");
    RegisterComponentType<Toggle>("Toggle");
    Font::RegisterResourceKind();
}

}  // namespace Engine::UI
