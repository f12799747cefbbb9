#include "hypercasual/HyperCasualRegistration.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/scene/FieldTable.h"
#include "hypercasual/SystemService.h"

void Morvek::HyperCasual::RegisterHyperCasualTypes()
{
    Engine::RegisterAudioTypes();
    Engine::RegisterComponentType<SystemService>("SystemService");
}
