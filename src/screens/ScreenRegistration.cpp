/*
 * Registers the component types that screen templates refer to by name, after the arena and input
 * types those templates also contain. It is one flat pass with no state of its own.
 */
#include "screens/ScreenRegistration.h"

#include "arena/ArenaRegistration.h"
#include "engine/scene/FieldTable.h"
#include "input/InputRegistration.h"
#include "screens/ColorSelectionItem.h"
#include "screens/Crystal.h"
#include "screens/HudSprite.h"
#include "screens/Instruction.h"
#include "screens/LevelComplete.h"
#include "screens/LevelIndexView.h"
#include "screens/MainUi.h"
#include "screens/NewSwordUi.h"
#include "screens/RewardButton.h"
#include "screens/SwordSelection.h"
#include "screens/SwordSelectionItem.h"

void RegisterScreenTypes()
{
    // The screens' templates hold sword copies, blade colours, cameras and press buttons.
    RegisterArenaTypes();
    RegisterInputTypes();
    using Engine::RegisterComponentType;
    // The string is the name content uses for the type, so renaming a class must leave its string
    // alone or existing templates no longer find it.
    RegisterComponentType<MainUi>("MainUi");
    RegisterComponentType<Instruction>("Instruction");
    RegisterComponentType<LevelComplete>("LevelComplete");
    RegisterComponentType<LevelIndexView>("LevelIndexView");
    RegisterComponentType<HudSprite>("HudSprite");
    RegisterComponentType<SwordSelection>("SwordSelection");
    RegisterComponentType<SwordSelectionItem>("SwordSelectionItem");
    RegisterComponentType<ColorSelectionItem>("ColorSelectionItem");
    RegisterComponentType<Crystal>("Crystal");
    RegisterComponentType<NewSwordUi>("NewSwordUi");
    // This name carries its namespace, unlike the others.
    RegisterComponentType<Morvek::RewardButton>("Morvek.RewardButton");
}
