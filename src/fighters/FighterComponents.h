#pragma once
// Registers every component class of the fighters that content names, for programs whose code
// never touches some of them (content-only classes would otherwise be dropped by the linker).

void RegisterFighterComponents();
