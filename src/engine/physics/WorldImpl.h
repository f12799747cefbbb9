#pragma once
// Private: the Bullet objects behind PhysicsWorld.

#include "engine/physics/BodySlot.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <array>
#include <functional>
#include <unordered_map>

namespace Engine {

struct PhysicsWorld::Impl {
    explicit Impl(const Settings& s);
    ~Impl();

    PhysicsDetail::BodySlot* Find(BodyId id) const;
    PhysicsDetail::JointSlot* FindJoint(JointId id) const;

    void AddToWorld(PhysicsDetail::BodySlot& slot);
    // Bullet reads type, mass, gravity and filters when a body is added, so changes go through here.
    void Reinsert(PhysicsDetail::BodySlot& slot, const std::function<void()>& change);
    void ApplyBodySettings(PhysicsDetail::BodySlot& slot);

    void CreateConstraint(PhysicsDetail::JointSlot& joint);
    void DestroyConstraint(PhysicsDetail::JointSlot& joint);
    void UpdateFeedback(PhysicsDetail::JointSlot& joint);
    void Break(PhysicsDetail::JointSlot& joint);
    void BreakOverloadedJoints();
    // Moves bodies whose joints opened past their projection distance back onto their anchors.
    void ProjectJoints();
    void RebuildProjectionOrder();
    // The chain of projected joints a body is in (a body in none is a chain of its own).
    BodyId ChainOf(BodyId body) const;
    // Moves chains whose bodies ended the substep deeper in static geometry than
    // Settings::staticProjectionDepth back out.
    void ProjectOutOfStatic();
    void RefreshLayerFilters();
    // Sweeps every collider of the continuous bodies over the fixed step just run and adds the
    // touches the substeps missed.
    void SweepContinuousBodies();

    // Bullet's layer test plus the group rule, for every pair the broadphase finds.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    Settings settings;
    PairFilter pairFilter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::unordered_map<BodyId, std::unique_ptr<PhysicsDetail::BodySlot>> bodies;
    std::vector<PhysicsDetail::BodySlot*> liveBodies;  // by id: a fixed order keeps steps reproducible
    std::unordered_map<JointId, std::unique_ptr<PhysicsDetail::JointSlot>> joints;
    std::vector<PhysicsDetail::JointSlot*> liveJoints;  // unbroken, by id
    std::vector<PhysicsDetail::JointSlot*> projectionOrder;  // projected joints, parents first
    std::unordered_map<BodyId, BodyId> chainOf;               // body → its chain, for jointed bodies
    bool projectionOrderStale = true;
    // Where a dynamic body's collider meets static geometry, from the deepest point of their
    // manifold: a point of the static surface and its outward normal.
    struct StaticTouch {
        PhysicsDetail::BodySlot* body;
        int child;  // compound child, or -1
        btVector3 surface, normal;
        float distance;
    };
    std::vector<StaticTouch> staticTouches;  // kept to reuse its storage
    std::vector<JointId> brokenLastStep;
    std::array<std::uint32_t, 32> layerMasks;
    PhysicsDetail::ContactTracker contacts;
    std::vector<btCollisionObject*> sweepCandidates;  // kept to reuse its storage
    BodyId nextBody = 1;
    JointId nextJoint = 1;
};

}  // namespace Engine
