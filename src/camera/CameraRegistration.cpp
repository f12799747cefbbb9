/*
 * Registers the UI types first, then the blur component under the name content uses.
 */
#include "camera/CameraRegistration.h"

#include "camera/blur/BluredScreenRenderer.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/UiRegistration.h"

void RegisterCameraTypes()
{
    Engine::RegisterUiTypes();
    Engine::RegisterComponentType<Morvek::BluredScreenRenderer>("Morvek.BluredScreenRenderer");
}
