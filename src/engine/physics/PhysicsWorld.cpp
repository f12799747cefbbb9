/*
 * Keeps the bodies of a Bullet world behind integer ids: a slot holds the caller's settings, the
 * built shape and the Bullet body. Setters write to the stored settings, and ApplyBodySettings
 * derives Bullet's values from them; changes that Bullet reads on insertion go through Reinsert.
 * Bullet places a body at its centre of mass, turned to its principal axes, while callers see the
 * object's pose, so the shape's principal transform converts between the two. With an unknown id,
 * setters do nothing and getters answer with a default value.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeSupport.h"
#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

PhysicsWorld::Impl::Impl(const Settings& s) : settings(s)
{
    // GetSettings reports the clamped count, so a request for 0 substeps reads back as 1.
    settings.substeps = std::max(settings.substeps, 1);
    world.setGravity(ToBt(settings.gravity));
    world.getSolverInfo().m_numIterations = settings.solverIterations;
    world.getSolverInfo().m_erp = settings.jointErrorReduction;
    // One 32-bit row per layer, with bit n set when the row's layer meets layer n. Full rows let
    // all layers meet until SetLayerCollision clears bits.
    layerMasks.fill(0xffffffffu);
    // Overlaps are pushed apart through the velocity solve. With Bullet's split impulse (deep
    // overlaps pushed apart by position alone) the fighters' feet were kicked up at 8-19 m/s in
    // clashes, and lifted both feet 23 cm off the ground.
    world.getSolverInfo().m_splitImpulse = false;
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
}

// Once installed, this callback replaces Bullet's own group and mask test, so it has to repeat
// that test before it looks at the owner groups.
bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const
{
    // Both directions must agree. A body without colliders has mask 0 and so fails here against
    // anything.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* slotA = static_cast<const BodySlot*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
    const auto* slotB = static_cast<const BodySlot*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
    // An object without a slot has no group to compare, so the layers alone decide.
    return !slotA || !slotB || GroupsMeet(slotA->settings, slotB->settings);
}

// Constraints refer to their two bodies, so they leave the world first. Bullet's world holds plain
// pointers and frees neither; the slots own the objects.
PhysicsWorld::Impl::~Impl()
{
    for (JointSlot* joint : liveJoints) world.removeConstraint(joint->constraint.get());
    for (BodySlot* slot : liveBodies) world.removeRigidBody(slot->body.get());
}

BodySlot* PhysicsWorld::Impl::Find(BodyId id) const
{
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
}

// The layer becomes one group bit (layer 3 gives 8), and a stored layer of 40 acts as 31. The mask
// is copied from layerMasks at this moment, so later edits to the table reach the body only when
// it is inserted again.
void PhysicsWorld::Impl::AddToWorld(BodySlot& slot)
{
    int layer = std::clamp(slot.settings.layer, 0, 31);
    // A body without colliders must not collide with anything.
    std::uint32_t mask = slot.shape.colliders.empty() ? 0u : layerMasks[static_cast<size_t>(layer)];
    world.addRigidBody(slot.body.get(), static_cast<int>(1u << layer), static_cast<int>(mask));
}

// Bullet sorts a body into static or moving and records its filter bits when it is added, and
// removal drops its cached pairs. The change therefore happens while the body is out, and the
// settings are applied before it returns. The btRigidBody object stays the same, so constraints
// that refer to it remain valid.
void PhysicsWorld::Impl::Reinsert(BodySlot& slot, const std::function<void()>& change)
{
    world.removeRigidBody(slot.body.get());
    change();
    ApplyBodySettings(slot);
    AddToWorld(slot);
}

// Can be run again at will, but reads slot.shape, so the shape must be built first. A dynamic body
// keeps its velocities.
void PhysicsWorld::Impl::ApplyBodySettings(BodySlot& slot)
{
    const BodySettings& s = slot.settings;
    btRigidBody& body = *slot.body;
    bool dynamic = s.type == BodyType::Dynamic;
    // Bullet takes mass 0 to mean immovable, so a dynamic body gets a tiny floor instead of 0.
    float mass = dynamic ? std::max(s.mass, 1e-6f) : 0.0f;
    // The shape's inertia is worked out for a mass of 1, so it scales with the real mass: 0.1 per
    // axis at 3 kg gives 0.3.
    body.setMassProps(mass, dynamic ? slot.shape.inertia * mass : btVector3(0, 0, 0));
    body.updateInertiaTensor();
    // Must follow setMassProps, which marks a body of mass 0 as static; without clearing that flag
    // a kinematic body would be both.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (s.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (s.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Sleeping bodies would ignore the velocity changes the controllers make.
    body.forceActivationState(s.type == BodyType::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    // A body switched from dynamic would otherwise keep the velocity it had at that moment.
    if (!dynamic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    // The flag is needed besides the zero gravity below: addRigidBody gives the world's gravity to
    // a dynamic body that lacks it.
    int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(s.useGravity ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    // Comes after the mass is set, because Bullet stores gravity as a force computed from the
    // current mass.
    body.setGravity(s.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    // Velocity decays as exp(-drag * t): Bullet scales by (1 - damping)^dt.
    body.setDamping(1.0f - std::exp(-std::max(s.drag, 0.0f)), 1.0f - std::exp(-std::max(s.angularDrag, 0.0f)));
}

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

PhysicsWorld::PhysicsWorld(const Settings& settings) : impl(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

const PhysicsWorld::Settings& PhysicsWorld::GetSettings() const { return impl->settings; }

BodyId PhysicsWorld::AddBody(const BodySettings& settings, std::span<const ShapeSettings> shapes)
{
    auto slot = std::make_unique<BodySlot>();
    slot->id = impl->nextBody++;
    slot->settings = settings;
    slot->shape = BuildShape(shapes);
    // Mass 0 is only a start value; ApplyBodySettings sets the real one. With no motion state, the
    // pose lives in the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot->shape.shape.get());
    // Object pose times principal gives the centre-of-mass pose. An unturned object at x = 5 with
    // one collider at x = 2 puts the Bullet body at x = 7.
    info.m_startWorldTransform = ToBt(settings.position, settings.rotation.normalized()) * slot->shape.principal;
    info.m_friction = 0.6f;
    info.m_rollingFriction = settings.rollingFriction;
    info.m_spinningFriction = settings.rollingFriction;
    slot->body = std::make_unique<btRigidBody>(info);
    // Set before the body enters the world, because the pair filter reads it. The slot is on the
    // heap, so its address survives the move into the map.
    slot->body->setUserPointer(slot.get());
    impl->ApplyBodySettings(*slot);
    impl->AddToWorld(*slot);
    BodyId id = slot->id;
    // Borrows the pointer while the local slot still holds it; the map below takes ownership.
    // RemoveBody must keep the two containers in step.
    impl->liveBodies.push_back(slot.get());
    impl->bodies.emplace(id, std::move(slot));
    return id;
}

void PhysicsWorld::RemoveBody(BodyId id)
{
    BodySlot* slot = impl->Find(id);
    if (!slot) return;
    // Loops over a copy so that removing a joint can edit the slot's list. Joints go before the
    // body they refer to, and the slot is erased last because that frees the body.
    for (JointId joint : std::vector<JointId>(slot->joints)) RemoveJoint(joint);
    impl->world.removeRigidBody(slot->body.get());
    impl->contacts.ForgetBody(id);
    std::erase(impl->liveBodies, slot);
    impl->bodies.erase(id);
}

bool PhysicsWorld::HasBody(BodyId id) const { return impl->Find(id) != nullptr; }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl->bodies.size()); }

void PhysicsWorld::SetShapes(BodyId id, std::span<const ShapeSettings> shapes)
{
    BodySlot* slot = impl->Find(id);
    if (!slot) return;
    // Read before the rebuild, which replaces the principal transform linking the object's pose to
    // the Bullet body.
    btTransform object = slot->ObjectTransform();
    btVector3 oldCenter = slot->body->getCenterOfMassPosition();
    btVector3 velocity = slot->body->getLinearVelocity();
    btVector3 angular = slot->body->getAngularVelocity();
    // Going through Reinsert also renews the collision mask, so a body that gains its first
    // collider starts to collide and one that loses its last stops.
    impl->Reinsert(*slot, [&] {
        slot->shape = BuildShape(shapes);
        slot->body->setCollisionShape(slot->shape.shape.get());
        slot->body->setWorldTransform(object * slot->shape.principal);
    });
    if (slot->IsDynamic()) {
        // The centre of mass moved inside the same moving object.
        btVector3 offset = slot->body->getCenterOfMassPosition() - oldCenter;
        // A point at offset r from the old centre moves at v + ω × r. Turning at 2 rad/s about z
        // with the centre shifted 0.5 m along x adds 1 m/s along y.
        slot->body->setLinearVelocity(velocity + angular.cross(offset));
        slot->body->setAngularVelocity(angular);
    }
    // Constraint frames are relative to the Bullet body's centre-of-mass frame, which has just
    // moved, so they are made anew. Broken joints are skipped, or a change of shape would bring
    // them back.
    for (JointId joint : slot->joints) {
        JointSlot* j = impl->FindJoint(joint);
        if (j->broken) continue;
        impl->DestroyConstraint(*j);
        impl->CreateConstraint(*j);
    }
}

Vector3 PhysicsWorld::GetPosition(BodyId id) const
{
    const BodySlot* slot = impl->Find(id);
    return slot ? FromBt(slot->ObjectTransform().getOrigin()) : Vector3();
}

Quaternion PhysicsWorld::GetRotation(BodyId id) const
{
    const BodySlot* slot = impl->Find(id);
    return slot ? FromBt(slot->ObjectTransform().getRotation()) : Quaternion();
}

void PhysicsWorld::SetPose(BodyId id, Vector3 position, Quaternion rotation)
{
    BodySlot* slot = impl->Find(id);
    if (!slot) return;
    btTransform t = ToBt(position, rotation.normalized()) * slot->shape.principal;
    slot->body->setWorldTransform(t);
    // The interpolation pose jumps along, so Bullet does not take the move for motion from the old
    // pose. Velocities stay as they were.
    slot->body->setInterpolationWorldTransform(t);
    // Moving a static body needs its broadphase bounds refreshed; dynamic ones are updated each step.
    impl->world.updateSingleAabb(slot->body.get());
}

Vector3 PhysicsWorld::GetCenterOfMass(BodyId id) const
{
    const BodySlot* slot = impl->Find(id);
    return slot ? FromBt(slot->body->getCenterOfMassPosition()) : Vector3();
}

BodyBounds PhysicsWorld::GetBounds(BodyId id) const
{
    const BodySlot* slot = impl->Find(id);
    if (!slot) return {};
    // Collider by collider, from their farthest points along each axis: Bullet's boxes around a
    // turned capsule or a compound's children are loose.
    const btCollisionShape& shape = *slot->body->getCollisionShape();
    const int children = shape.isCompound() ? static_cast<const btCompoundShape&>(shape).getNumChildShapes() : 1;
    // The box starts inside out, so the first support point sets both bounds.
    btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
    for (int i = 0; i < children; ++i) {
        // Taken afresh for each collider, so that one child's pose does not carry over to the
        // next.
        btTransform pose = slot->body->getWorldTransform();
        const btCollisionShape& collider = ChildShape(shape, i, pose);
        for (int axis = 0; axis < 3; ++axis) {
            btVector3 direction(0, 0, 0);
            direction[axis] = 1;
            max[axis] = std::max(max[axis], SupportPoint(collider, pose, direction)[axis]);
            min[axis] = std::min(min[axis], SupportPoint(collider, pose, -direction)[axis]);
        }
    }
    return {FromBt(min), FromBt(max)};
}

Vector3 PhysicsWorld::GetVelocity(BodyId id) const
{
    const BodySlot* slot = impl->Find(id);
    return slot ? FromBt(slot->body->getLinearVelocity()) : Vector3();
}

void PhysicsWorld::SetVelocity(BodyId id, Vector3 velocity)
{
    BodySlot* slot = impl->Find(id);
    if (slot && slot->IsDynamic()) slot->body->setLinearVelocity(ToBt(velocity));
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const
{
    const BodySlot* slot = impl->Find(id);
    return slot ? FromBt(slot->body->getAngularVelocity()) : Vector3();
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 angularVelocity)
{
    BodySlot* slot = impl->Find(id);
    if (slot && slot->IsDynamic()) slot->body->setAngularVelocity(ToBt(angularVelocity));
}

float PhysicsWorld::GetMass(BodyId id) const
{
    const BodySlot* slot = impl->Find(id);
    // The mass as requested, not as simulated: a static body runs with mass 0 but still reports
    // its setting, which applies again once it turns dynamic.
    return slot ? slot->settings.mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass)
{
    // The inertia follows, so doubling the mass doubles both.
    if (BodySlot* slot = impl->Find(id)) impl->Reinsert(*slot, [&] { slot->settings.mass = mass; });
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type)
{
    // Leaving the dynamic type drops the velocities, so a body switched to kinematic and straight
    // back starts from rest.
    if (BodySlot* slot = impl->Find(id)) impl->Reinsert(*slot, [&] { slot->settings.type = type; });
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity)
{
    if (BodySlot* slot = impl->Find(id)) impl->Reinsert(*slot, [&] { slot->settings.useGravity = useGravity; });
}

void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag)
{
    BodySlot* slot = impl->Find(id);
    if (!slot) return;
    slot->settings.drag = drag;
    slot->settings.angularDrag = angularDrag;
    // Bullet does not read damping on insertion, so the body can stay in the world. A drag of 0.7
    // becomes a damping of about 0.5, which halves the speed each second.
    impl->ApplyBodySettings(*slot);
}

void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float maxAngularVelocity)
{
    if (BodySlot* slot = impl->Find(id)) slot->settings.maxAngularVelocity = maxAngularVelocity;
}

void PhysicsWorld::SetLayer(BodyId id, int layer)
{
    if (BodySlot* slot = impl->Find(id)) impl->Reinsert(*slot, [&] { slot->settings.layer = layer; });
}

void PhysicsWorld::SetGroup(BodyId id, int group, bool ignoresOwnGroup)
{
    // Bullet asks the pair filter when a pair forms, so pairs that already exist must be dropped
    // for the new group to count.
    if (BodySlot* slot = impl->Find(id)) impl->Reinsert(*slot, [&] {
            slot->settings.group = group;
            slot->settings.ignoresOwnGroup = ignoresOwnGroup;
        });
}

bool PhysicsWorld::CanCollide(BodyId a, BodyId b) const
{
    const BodySlot* slotA = impl->Find(a);
    const BodySlot* slotB = impl->Find(b);
    // The handle is null while a body is outside the world, and the filter reads through both
    // handles.
    if (!slotA || !slotB || !slotA->body->getBroadphaseHandle() || !slotB->body->getBroadphaseHandle()) return false;
    return impl->pairFilter.needBroadphaseCollision(slotA->body->getBroadphaseHandle(), slotB->body->getBroadphaseHandle());
}

void PhysicsWorld::AddAcceleration(BodyId id, Vector3 acceleration)
{
    // Calls add up until the step uses them: 3 and then 2 along one axis count as 5.
    if (BodySlot* slot = impl->Find(id)) slot->acceleration += ToBt(acceleration);
}

void PhysicsWorld::AddAngularAcceleration(BodyId id, Vector3 angularAcceleration)
{
    if (BodySlot* slot = impl->Find(id)) slot->angularAcceleration += ToBt(angularAcceleration);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // Writing both rows keeps the table symmetric: switching off 2 and 5 clears bit 5 in row 2 and
    // bit 2 in row 5. GetLayerCollision relies on this and reads one row.
    auto set = [&](int row, int column) {
        std::uint32_t bit = 1u << column;
        auto& mask = impl->layerMasks[static_cast<size_t>(row)];
        mask = collide ? (mask | bit) : (mask & ~bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl->RefreshLayerFilters();
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (impl->layerMasks[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

void PhysicsWorld::Impl::RefreshLayerFilters()
{
    // The empty change is enough, since AddToWorld copies the current masks. This touches each
    // live body, so a layer change costs more the fuller the world is.
    for (BodySlot* slot : liveBodies) Reinsert(*slot, [] {});
}

}  // namespace Engine
