/*
 * Registers the test components, each under the name its class bears.
 */
#include "TestComponents.h"

void RegisterTestComponents()
{
    Engine::RegisterComponentType<BodyPart>("BodyPart");
    Engine::RegisterComponentType<Fighter>("Fighter");
}
