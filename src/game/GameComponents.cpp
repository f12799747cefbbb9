/*
 * Delegates the whole registration to the fighter layer's own function.
 */
#include "game/GameComponents.h"

#include "fighters/FighterComponents.h"

void RegisterGameComponents() { RegisterFighterComponents(); }
