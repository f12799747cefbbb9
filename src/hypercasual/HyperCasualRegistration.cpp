#include "hypercasual/HyperCasualRegistration.h"

#include "engine/scene/FieldTable.h"
#include "hypercasual/SystemService.h"

void Morvek::HyperCasual::RegisterHyperCasualTypes() { Engine::RegisterComponentType<SystemService>("SystemService"); }
