#include "TestComponents.h"

SD_REGISTER_COMPONENT(BodyPart, "BodyPart");
SD_REGISTER_COMPONENT(Fighter, "Fighter");
