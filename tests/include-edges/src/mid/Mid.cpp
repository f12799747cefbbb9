#include "mid/Mid.h"

#include "low/Low.h"
#include "low/Secret.h"  // wrong: private to low
