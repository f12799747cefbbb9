#include "fighters/FighterLayers.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/Player.h"

#include <fmt/format.h>

using namespace Engine;

namespace FighterLayers {

int BodyLayer(int fighterIndex) { return kFirstLayer + 2 * fighterIndex; }
int SwordHandLayer(int fighterIndex) { return kFirstLayer + 2 * fighterIndex + 1; }

void Assign(Man& man, int fighterIndex)
{
    if (fighterIndex < 0 || fighterIndex >= kMaxFighters) {
        Log::Warning(fmt::format("{}: fighter {} has no layers of its own; its sword meets its body",
                                 man.gameObject().name(), fighterIndex));
        return;
    }
    const Rigidbody* hand = man.SwordHandRigidbody();
    PhysicsWorld& world = Physics::World();
    for (const Man::Body& body : man.Rigidbodies()) {
        if (!body) continue;
        const int layer = body.get() == hand ? SwordHandLayer(fighterIndex) : BodyLayer(fighterIndex);
        body->gameObject().SetLayer(layer);
        world.SetLayer(body->bodyId(), layer);
    }
    world.SetLayerCollision(BodyLayer(fighterIndex), SwordHandLayer(fighterIndex), false);
}

}  // namespace FighterLayers
