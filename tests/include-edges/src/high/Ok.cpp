// Right: its own header, beside it, and the library it links.
#include "High.h"
#include "mid/Mid.h"
