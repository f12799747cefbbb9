#include "screens/ScreenRegistration.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/UiRegistration.h"
#include "screens/HudSprite.h"
#include "screens/Instruction.h"
#include "screens/LevelComplete.h"
#include "screens/LevelIndexView.h"
#include "screens/MainUi.h"

void RegisterScreenTypes()
{
    Engine::RegisterUiTypes();
    using Engine::RegisterComponentType;
    RegisterComponentType<MainUi>("MainUi");
    RegisterComponentType<Instruction>("Instruction");
    RegisterComponentType<LevelComplete>("LevelComplete");
    RegisterComponentType<LevelIndexView>("LevelIndexView");
    RegisterComponentType<HudSprite>("HudSprite");
}
