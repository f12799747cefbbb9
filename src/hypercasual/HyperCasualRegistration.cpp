#include "hypercasual/HyperCasualRegistration.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/UiRegistration.h"
#include "hypercasual/AdKeys.h"
#include "hypercasual/AdKeysValtrix.h"
#include "hypercasual/AdService.h"
#include "hypercasual/CpiTestKit.h"
#include "hypercasual/SystemService.h"

void Morvek::HyperCasual::RegisterHyperCasualTypes()
{
    Engine::RegisterAudioTypes();
    Engine::RegisterUiTypes();
    Engine::RegisterComponentType<SystemService>("SystemService");
    Engine::RegisterComponentType<CpiTestKit>("CpiTestKit");
    Engine::RegisterComponentType<AdService>("AdService");
    if (AdKeys::DerivedClasses().empty())
        AdKeys::DerivedClasses().push_back([] { return std::make_unique<AdKeysValtrix>(); });
}
