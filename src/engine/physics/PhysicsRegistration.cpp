/*
 * Gives content string names for the three collider components and the rigidbody component, each
 * registered under the name of its C++ type.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/FieldTable.h"

void Engine::RegisterPhysicsTypes()
{
    RegisterComponentType<BoxCollider>("BoxCollider");
    RegisterComponentType<SphereCollider>("SphereCollider");
    RegisterComponentType<CapsuleCollider>("CapsuleCollider");
    RegisterComponentType<Rigidbody>("Rigidbody");
}
