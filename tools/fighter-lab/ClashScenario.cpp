#include "Scenarios.h"
void RunClash() {}
