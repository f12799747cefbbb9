/*
 * Ties the UI component classes to the names that content uses for them, with the render types
 * registered first and fonts last.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/render/RenderRegistration.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Font.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Outline.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

void Engine::RegisterUiTypes()
{
    RegisterRenderTypes();
    using namespace UI;
    // The string, not the C++ class name, is what content refers to. A class can be renamed
    // freely, but changing a string breaks content that still uses the old one.
    RegisterComponentType<RectTransform>("RectTransform");
    RegisterComponentType<Canvas>("Canvas");
    RegisterComponentType<GraphicRaycaster>("GraphicRaycaster");
    RegisterComponentType<EventSystem>("EventSystem");
    RegisterComponentType<Text>("Text");
    RegisterComponentType<RawImage>("RawImage");
    RegisterComponentType<Image>("Image");
    RegisterComponentType<Outline>("Outline");
    RegisterComponentType<Toggle>("Toggle");
    RegisterComponentType<Button>("Button");
    // A font is an asset and not a component, so it registers through its own call.
    Font::RegisterAssetKind();
}
