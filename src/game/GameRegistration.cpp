/*
 * Registers the lower layers' types first, then the two components of this layer. The strings are
 * the names used by content, so renaming a class must leave its string unchanged.
 */
#include "game/GameRegistration.h"

#include "arena/ArenaRegistration.h"
#include "camera/CameraRegistration.h"
#include "engine/scene/FieldTable.h"
#include "game/EnvScene.h"
#include "game/Main.h"
#include "hypercasual/HyperCasualRegistration.h"
#include "input/InputRegistration.h"
#include "screens/ScreenRegistration.h"

void RegisterGameTypes()
{
    RegisterArenaTypes();
    RegisterInputTypes();
    RegisterCameraTypes();
    RegisterScreenTypes();
    Morvek::HyperCasual::RegisterHyperCasualTypes();
    using Engine::RegisterComponentType;
    RegisterComponentType<EnvScene>("EnvScene");
    RegisterComponentType<Main>("Main");
}
