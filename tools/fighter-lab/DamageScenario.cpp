#include "Scenarios.h"
void RunDamage() {}
