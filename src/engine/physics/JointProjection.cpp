#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// How many joints lie between a body and the root of its chain (a body no joint hangs from).
int ChainDepth(BodyId body, const std::unordered_map<BodyId, BodyId>& parentOf)
{
    int depth = 0;
    // Bounded by the joints there are, should the joints ever form a loop.
    for (auto it = parentOf.find(body); it != parentOf.end() && depth <= static_cast<int>(parentOf.size());
         it = parentOf.find(it->second))
        ++depth;
    return depth;
}

// Parents before children, so that moving a child never opens a joint already closed.
std::vector<JointSlot*> ProjectionOrder(const std::vector<JointSlot*>& liveJoints)
{
    std::unordered_map<BodyId, BodyId> parentOf;
    for (JointSlot* joint : liveJoints)
        if (std::isfinite(joint->settings.projectionDistance) && joint->settings.connectedBody != 0)
            parentOf.emplace(joint->settings.body, joint->settings.connectedBody);
    std::vector<std::pair<int, JointSlot*>> byDepth;
    for (JointSlot* joint : liveJoints)
        if (std::isfinite(joint->settings.projectionDistance))
            byDepth.emplace_back(ChainDepth(joint->settings.body, parentOf), joint);
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<JointSlot*> order;
    for (const auto& [depth, joint] : byDepth) order.push_back(joint);
    return order;
}

}  // namespace

void PhysicsWorld::Impl::RebuildProjectionOrder()
{
    if (!projectionOrderStale) return;
    projectionOrder = ProjectionOrder(liveJoints);
    // Chains of dynamic bodies joined by projected joints, each named by one of its bodies.
    chainOf.clear();
    auto root = [&](BodyId body) {
        for (auto it = chainOf.find(body); it != chainOf.end() && it->second != body; it = chainOf.find(body))
            body = it->second;
        return body;
    };
    for (JointSlot* joint : projectionOrder) {
        const BodySlot* a = Find(joint->settings.body);
        const BodySlot* b = Find(joint->settings.connectedBody);
        if (!a || !b || !a->IsDynamic() || !b->IsDynamic()) continue;
        const BodyId ra = root(a->id), rb = root(b->id);
        chainOf[ra] = rb;
        chainOf.emplace(rb, rb);
    }
    for (auto& [body, chain] : chainOf) chain = root(body);
    projectionOrderStale = false;
}

BodyId PhysicsWorld::Impl::ChainOf(BodyId body) const
{
    auto it = chainOf.find(body);
    return it == chainOf.end() ? body : it->second;
}

void PhysicsWorld::Impl::ProjectJoints()
{
    RebuildProjectionOrder();
    // First each joint is closed by moving both bodies by their share of the inverse mass, so a
    // heavy sword hand keeps its course and its light arm comes to it; then, parents first, by
    // moving the body alone, which closes every joint of the chain.
    for (bool last : {false, true}) {
        for (JointSlot* joint : projectionOrder) {
            BodySlot* a = Find(joint->settings.body);
            if (!a->IsDynamic()) continue;
            BodySlot* b = Find(joint->settings.connectedBody);
            btVector3 anchorA = (a->ObjectTransform() * joint->frameInObjectA).getOrigin();
            btVector3 anchorB = b ? (b->ObjectTransform() * joint->frameInObjectB).getOrigin()
                                  : joint->frameInObjectB.getOrigin();
            btVector3 gap = anchorB - anchorA;
            float limit = joint->settings.projectionDistance;
            if (gap.length2() <= limit * limit) continue;
            float wA = a->body->getInvMass();
            float wB = b && b->IsDynamic() && !last ? b->body->getInvMass() : 0.0f;
            if (wA + wB <= 0.0f) continue;
            MoveBody(*a->body, gap * (wA / (wA + wB)));
            if (wB > 0.0f) MoveBody(*b->body, gap * (-wB / (wA + wB)));
        }
    }
}

}  // namespace Engine
