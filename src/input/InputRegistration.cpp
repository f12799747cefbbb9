/*
 * Ties each input component class to the name it is registered under, once the UI and audio types
 * are in place.
 */
#include "input/InputRegistration.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/UiRegistration.h"
#include "input/DownButton.h"
#include "input/FullScreenInputHandler.h"
#include "input/MultiPointerInputModule.h"
#include "input/VibrationToggleButton.h"

void RegisterInputTypes()
{
    Engine::RegisterUiTypes();
    Engine::RegisterAudioTypes();
    using Engine::RegisterComponentType;
    // The strings stand apart from the C++ names: this one has no namespace, the other three do.
    // Renaming a class must leave its string alone.
    RegisterComponentType<Morvek::DownButton>("DownButton");
    RegisterComponentType<Morvek::HyperCasual::MultiPointerInputModule>("Morvek.HyperCasual.MultiPointerInputModule");
    RegisterComponentType<Morvek::HyperCasual::VibrationToggleButton>("Morvek.HyperCasual.VibrationToggleButton");
    RegisterComponentType<Morvek::FullScreenInputHandler>("Morvek.FullScreenInputHandler");
}
