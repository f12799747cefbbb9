/*
 * Registers the engine's audio and UI types, then this module's components under the names content
 * refers to them by, and finally makes sure that AdKeys has a derived class to create.
 */
#include "hypercasual/HyperCasualRegistration.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/UiRegistration.h"
#include "hypercasual/AdKeys.h"
#include "hypercasual/AdKeysValtrix.h"
#include "hypercasual/AdService.h"
#include "hypercasual/CpiTestKit.h"
#include "hypercasual/DebugMenuBase.h"
#include "hypercasual/FpsView.h"
#include "hypercasual/HiddenCommand.h"
#include "hypercasual/NoConnectionWindow.h"
#include "hypercasual/SystemService.h"

void Morvek::HyperCasual::RegisterHyperCasualTypes()
{
    Engine::RegisterAudioTypes();
    Engine::RegisterUiTypes();
    Engine::RegisterComponentType<SystemService>("SystemService");
    Engine::RegisterComponentType<CpiTestKit>("CpiTestKit");
    Engine::RegisterComponentType<AdService>("AdService");
    Engine::RegisterComponentType<DebugMenuBase>("DebugMenuBase");
    Engine::RegisterComponentType<FpsView>("FpsView");
    Engine::RegisterComponentType<HiddenCommand>("HiddenCommand");
    Engine::RegisterComponentType<NoConnectionWindow>("NoConnectionWindow");
    // The list is a plain container that would grow with each call, so the factory is added only
    // while it is empty. An entry put there earlier therefore stays the only one.
    if (AdKeys::DerivedClasses().empty())
        AdKeys::DerivedClasses().push_back([] { return std::make_unique<AdKeysValtrix>(); });
}
