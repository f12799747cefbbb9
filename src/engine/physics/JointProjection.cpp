#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// How many joints lie between a body and the root of its chain (a body no joint hangs from).
int ChainDepth(BodyId body, const std::unordered_map<BodyId, BodyId>& parentOf, size_t limit)
{
    int depth = 0;
    for (auto it = parentOf.find(body); it != parentOf.end() && static_cast<size_t>(depth) < limit;
         it = parentOf.find(it->second))
        ++depth;
    return depth;
}

// Parents before children, so that moving a child never opens a joint already closed.
std::vector<JointSlot*> ProjectionOrder(const std::vector<JointSlot*>& liveJoints)
{
    std::vector<JointSlot*> order;
    std::unordered_map<BodyId, BodyId> parentOf;
    for (JointSlot* joint : liveJoints) {
        if (!std::isfinite(joint->settings.projectionDistance)) continue;
        order.push_back(joint);
        if (joint->settings.connectedBody != 0) parentOf.emplace(joint->settings.body, joint->settings.connectedBody);
    }
    std::vector<int> depth;
    for (JointSlot* joint : order) depth.push_back(ChainDepth(joint->settings.body, parentOf, order.size()));
    std::vector<size_t> index(order.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) { return depth[a] < depth[b]; });
    std::vector<JointSlot*> sorted;
    for (size_t i : index) sorted.push_back(order[i]);
    return sorted;
}

void MoveBody(btRigidBody& body, const btVector3& offset)
{
    btTransform t = body.getWorldTransform();
    t.setOrigin(t.getOrigin() + offset);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
}

}  // namespace

void PhysicsWorld::Impl::ProjectJoints()
{
    if (projectionOrderStale) {
        projectionOrder = ProjectionOrder(liveJoints);
        projectionOrderStale = false;
    }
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
