#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeSupport.h"
#include "engine/physics/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace Engine {

using namespace PhysicsDetail;

void PhysicsWorld::Impl::ProjectOutOfStatic()
{
    const float limit = settings.staticProjectionDepth;
    if (!std::isfinite(limit)) return;
    RebuildProjectionOrder();
    // The substep's contacts were found before it moved the bodies: look again.
    world.performDiscreteCollisionDetection();
    staticTouches.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        auto* slot0 = static_cast<BodySlot*>(manifold->getBody0()->getUserPointer());
        auto* slot1 = static_cast<BodySlot*>(manifold->getBody1()->getUserPointer());
        if (slot0->IsDynamic() == slot1->IsDynamic()) continue;
        const bool firstMoves = slot0->IsDynamic();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            const StaticTouch touch = firstMoves ? StaticTouch{slot0, pt.m_index0, pt.getPositionWorldOnB(),
                                                               pt.m_normalWorldOnB, pt.getDistance()}
                                                 : StaticTouch{slot1, pt.m_index1, pt.getPositionWorldOnA(),
                                                               -pt.m_normalWorldOnB, pt.getDistance()};
            auto same = std::find_if(staticTouches.begin(), staticTouches.end(), [&](const StaticTouch& t) {
                return t.body == touch.body && t.child == touch.child;
            });
            if (same == staticTouches.end()) staticTouches.push_back(touch);
            else if (touch.distance < same->distance) *same = touch;
        }
    }
    // A whole chain moves, by the most any of its bodies is in too deep: the joints stay as the
    // projection left them.
    std::unordered_map<BodyId, std::pair<float, btVector3>> outOf;  // chain → excess depth, normal
    for (const StaticTouch& touch : staticTouches) {
        // The collider's own deepest point: a manifold keeps at most four points and can miss the
        // corner that went in furthest.
        btTransform pose = touch.body->body->getWorldTransform();
        const btCollisionShape& collider = ChildShape(*touch.body->body->getCollisionShape(), touch.child, pose);
        const btVector3 deepest = SupportPoint(collider, pose, -touch.normal);
        const float excess = (touch.surface - deepest).dot(touch.normal) - limit;
        if (excess <= 0.0f) continue;
        auto& out = outOf[ChainOf(touch.body->id)];
        if (excess > out.first) out = {excess, touch.normal};
    }
    if (outOf.empty()) return;
    for (BodySlot* slot : liveBodies) {
        if (!slot->IsDynamic()) continue;
        auto it = outOf.find(ChainOf(slot->id));
        if (it != outOf.end()) MoveBody(*slot->body, it->second.second * it->second.first);
    }
}

}  // namespace Engine
