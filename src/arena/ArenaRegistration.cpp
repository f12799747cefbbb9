/*
 * Ties the type names used in level content to the C++ classes behind them: fighter and UI types
 * first, then the arena's own components, then the kinds of table asset. A new arena component
 * needs a line here, under the exact name the content uses for it.
 */
#include "arena/ArenaRegistration.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "arena/props/AdditiveDebugMenu.h"
#include "arena/props/BloodEffect.h"
#include "arena/props/Ground.h"
#include "arena/props/TestRendererSwitch.h"
#include "arena/tables/BladeMaterialHolder.h"
#include "arena/tables/SerializedAssets.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/UiRegistration.h"
#include "fighters/FighterRegistration.h"

void RegisterArenaTypes()
{
    RegisterFighterTypes();
    Engine::RegisterUiTypes();
    using Engine::RegisterComponentType;
    RegisterComponentType<LocusDrawer>("LocusDrawer");
    RegisterComponentType<Level>("Level");
    RegisterComponentType<TestRendererSwitch>("TestRendererSwitch");
    RegisterComponentType<AdditiveDebugMenu>("AdditiveDebugMenu");
    RegisterComponentType<BloodEffect>("BloodEffect");
    RegisterComponentType<Ground>("Ground");
    RegisterComponentType<BladeMaterialHolder>("BladeMaterialHolder");
    SerializedAssets::RegisterKinds();
}
