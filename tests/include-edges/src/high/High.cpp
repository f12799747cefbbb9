#include "low/Low.h"  // wrong: mid links low privately, so high does not see it
