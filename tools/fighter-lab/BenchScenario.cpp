#include "Scenarios.h"
void RunBench() {}
