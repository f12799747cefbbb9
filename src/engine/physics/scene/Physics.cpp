/*
 * Mirrors the scene's bodies and colliders into one PhysicsWorld and carries the results back.
 * Registering and MarkDirty only note a change; the next Sync rebuilds if needed and then sends
 * the transforms that moved. Simulate syncs, steps, writes the poses of non-kinematic bodies to
 * their transforms and delivers contacts last, when the scene already shows the new poses.
 * Everything shares the one State behind S(), whose handles let objects die without leaving
 * dangling pointers in the lists.
 */
#include "engine/physics/scene/Physics.h"

#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Collision.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <typeinfo>

namespace Engine {
namespace {

// The world body of a single collider that has no rigid body, stored under that collider's id.
struct StaticBody {
    BodyId body = 0;
    PlacedPose placed;
};

// Kept from step to step so that delivering contacts allocates nothing once warm.
struct DispatchBuffers {
    std::vector<ContactReport> reports;
    std::vector<ContactPointData> points;
    std::vector<ContactPoint> contacts;
};

struct State {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    std::vector<Handle<Rigidbody>> bodies;  // parents before children once synced
    std::map<ColliderId, Handle<Collider>> colliders;
    std::map<ColliderId, StaticBody> staticBodies;
    // Static bodies have no entry here, which is how contact reports and ray hits come to carry a
    // null rigidbody.
    std::map<BodyId, Handle<Rigidbody>> owners;
    // Starts at 1 because a collider id of 0 means not registered.
    ColliderId nextCollider = 1;
    bool dirty = false;
    // Writing poses back can move other bodies' transforms (a kinematic body under a dynamic
    // one), and handlers may change the scene: the first use after a step syncs every body once.
    bool unsettled = false;
    DispatchBuffers dispatch;
    std::vector<RayHit> rayHits;  // reused by every ray cast
};

State& S()
{
    // The reset step is added inside the initialiser, so it is registered once, on first use of
    // the state.
    static State state = [] {
        World::AddResetStep([] {
            const PhysicsWorld::Settings kept = Physics::World().GetSettings(); // a copy: the world goes
            Physics::Reset(kept);
        });
        return State();
    }();
    return state;
}

int Depth(const Transform& t)
{
    // Counts ancestors: a root has depth 0, its child 1.
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// The body's own colliders and those of descendants that have no body of their own.
void GatherShapes(const Rigidbody& body, std::vector<ShapeSettings>& shapes)
{
    Vector3 position = body.transform().position();
    Quaternion rotation = body.transform().rotation();
    std::vector<const Transform*> open{&body.transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        for (Collider* c : t->gameObject().GetComponents<Collider>())
            if (c->isActiveAndEnabled()) shapes.push_back(c->ShapeRelativeTo(position, rotation));
        // Pushed last to first, so the first child is popped first and shapes follow the
        // hierarchy's order.
        for (int i = t->childCount() - 1; i >= 0; --i) {
            const Transform* child = t->GetChild(i);
            Rigidbody* own = child->gameObject().GetComponent<Rigidbody>();
            // A child with an active body is not entered, which leaves its whole subtree to that
            // body. A disabled body does not stop the walk.
            if (!own || !own->isActiveAndEnabled()) open.push_back(child);
        }
    }
}

void PlaceBody(BodyId id, const Transform& t, PlacedPose& placed)
{
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    // Spares the world a SetPose for a body that has not moved. A new body's record is not valid
    // yet, so its first call always goes through.
    if (placed.valid && placed.position == position && placed.rotation == rotation) return;
    S().world->SetPose(id, position, rotation);
    placed = {position, rotation, true};
}

// The report seen from one side, into a collision whose contact list is reused.
void FillSide(Collision& c, const ContactReport& r, std::span<const ContactPointData> points, bool sideA,
              Collider& own, Collider& other)
{
    const State& s = S();
    BodyId otherBody = sideA ? r.bodyB : r.bodyA;
    auto owner = s.owners.find(otherBody);
    c.rigidbody = owner == s.owners.end() ? nullptr : owner->second.get();
    c.collider = &other;
    // Reports are stored from side A, so side B gets the velocity and the normals negated: a
    // normal of (0, 1, 0) reads (0, -1, 0) there.
    c.relativeVelocity = sideA ? r.relativeVelocity : -r.relativeVelocity;
    c.contacts.clear();
    // The points of all reports share one array; firstPoint 4 with pointCount 2 selects entries 4
    // and 5.
    for (const ContactPointData& p : points.subspan(static_cast<size_t>(r.firstPoint), static_cast<size_t>(r.pointCount)))
        c.contacts.push_back({p.point, sideA ? p.normal : -p.normal, &own, &other, p.separation});
}

// A body's components are mostly not handlers, and the cross-cast that finds so compares type
// names: types found to be none are remembered (by their type_info, compared by address).
CollisionHandler* AsHandler(Component& component)
{
    static std::vector<const std::type_info*> notHandlers;
    const std::type_info* type = &typeid(component);
    if (std::find(notHandlers.begin(), notHandlers.end(), type) != notHandlers.end()) return nullptr;
    auto* handler = dynamic_cast<CollisionHandler*>(&component);
    if (!handler) notHandlers.push_back(type);
    return handler;
}

void Deliver(ContactPhase phase, Collider& own, const Collision& collision)
{
    Rigidbody* body = own.attachedRigidbody();
    SceneObject& target = body ? body->gameObject() : own.gameObject();
    // The count is read again on each pass because a handler may change the component list.
    for (int i = 0; i < target.componentCount(); ++i) {
        Handle<Component> component = target.GetComponentAt(i);
        CollisionHandler* handler = component ? AsHandler(*component) : nullptr;
        if (!handler) continue;
        if (phase == ContactPhase::Begin) handler->OnCollisionEnter(collision);
        if (phase == ContactPhase::Stay) handler->OnCollisionStay(collision);
        if (phase == ContactPhase::End) handler->OnCollisionExit(collision);
    }
}

void DispatchContacts()
{
    State& s = S();
    // Out of the state while handlers run: they may destroy objects or even reset the physics.
    DispatchBuffers buffers = std::move(s.dispatch);
    // Copies, since a handler that resets the physics replaces the world that owns the originals.
    buffers.reports.assign(s.world->Contacts().begin(), s.world->Contacts().end());
    buffers.points.assign(s.world->ContactPoints().begin(), s.world->ContactPoints().end());
    Collision collision;
    collision.contacts = std::move(buffers.contacts);
    for (const ContactReport& r : buffers.reports) {
        auto a = s.colliders.find(r.colliderA);
        auto b = s.colliders.find(r.colliderB);
        // A collider unregistered by an earlier handler is no longer in the map, so its remaining
        // reports are dropped.
        if (a == s.colliders.end() || b == s.colliders.end()) continue;
        // Copied out of the map, because a handler that disables a collider erases its entry and
        // invalidates the iterator.
        Handle<Collider> colliderA = a->second, colliderB = b->second;
        auto deliver = [&](bool sideA, const Handle<Collider>& own, const Handle<Collider>& other) {
            if (!own || !other) return;  // the first side's handlers may have destroyed either
            FillSide(collision, r, buffers.points, sideA, *own, *other);
            Deliver(r.phase, *own, collision);
        };
        deliver(true, colliderA, colliderB);
        deliver(false, colliderB, colliderA);
    }
    // Returns the contact list with its capacity for the next step. Even after a Reset in a
    // handler, s is still the right object, since Reset assigns into it.
    buffers.contacts = std::move(collision.contacts);
    s.dispatch = std::move(buffers);
}

}  // namespace

PhysicsWorld& Physics::World() { return *S().world; }

void Physics::Rebuild()
{
    State& s = S();
    // Dead handles must go before the sort, whose comparison dereferences both sides.
    std::erase_if(s.bodies, [](const Handle<Rigidbody>& b) { return !b; });
    std::sort(s.bodies.begin(), s.bodies.end(), [](const Handle<Rigidbody>& a, const Handle<Rigidbody>& b) {
        return Depth(a->transform()) < Depth(b->transform());
    });
    std::vector<ShapeSettings> shapes;
    for (const Handle<Rigidbody>& handle : s.bodies) {
        Rigidbody& body = *handle;
        shapes.clear();
        GatherShapes(body, shapes);
        // Zero means the world has no body for this one yet. An existing body only gets its shapes
        // replaced, so its id stays valid for those who hold it.
        if (body.body_ == 0) {
            body.body_ = s.world->AddBody(body.Settings(), shapes);
            s.owners[body.body_] = handle;
        } else {
            s.world->SetShapes(body.body_, shapes);
        }
    }
    for (auto& [id, collider] : s.colliders) {
        auto existing = s.staticBodies.find(id);
        // A collider that has gained a body fails this test and loses its static body here; the
        // loop above has already put its shape into the compound.
        bool isStatic = collider && collider->isActiveAndEnabled() && !collider->attachedRigidbody();
        if (!isStatic) {
            if (existing != s.staticBodies.end()) {
                s.world->RemoveBody(existing->second.body);
                s.staticBodies.erase(existing);
            }
            continue;
        }
        const Transform& t = collider->transform();
        // Posed against its own transform, so the relative rotation cancels out and only the
        // scaled center remains: center (0, 1, 0) on an unparented object of scale 2 gives (0, 2,
        // 0).
        ShapeSettings shape = collider->ShapeRelativeTo(t.position(), t.rotation());
        if (existing == s.staticBodies.end()) {
            BodySettings settings;
            settings.type = BodyType::Static;
            settings.position = t.position();
            settings.rotation = t.rotation();
            settings.layer = collider->gameObject().layer();
            s.staticBodies[id].body = s.world->AddBody(settings, {&shape, 1});
        } else {
            s.world->SetShapes(existing->second.body, {&shape, 1});
        }
    }
    // Dead entries are erased only now, because the loop above needs their ids to find and remove
    // their static bodies.
    std::erase_if(s.colliders, [](const auto& entry) { return !entry.second; });
    s.dirty = false;
}


void Physics::Sync()
{
    State& s = S();
    // Rebuilding comes first, since it creates the ids that placing needs.
    if (s.dirty) Rebuild();
    for (const Handle<Rigidbody>& body : s.bodies)
        if (body && body->body_) PlaceBody(body->body_, body->transform(), body->placed_);
    for (auto& [id, entry] : s.staticBodies) {
        auto collider = s.colliders.find(id);
        if (collider != s.colliders.end() && collider->second)
            PlaceBody(entry.body, collider->second->transform(), entry.placed);
    }
    s.unsettled = false;
}

void Physics::Sync(const Rigidbody& body)
{
    State& s = S();
    if (s.dirty || s.unsettled) return Sync();
    if (body.body_) PlaceBody(body.body_, body.transform(), body.placed_);
}

void Physics::Simulate()
{
    State& s = S();
    Sync();
    s.world->Step();
    for (const Handle<Rigidbody>& body : s.bodies) {
        // Kinematic bodies are driven by their transforms, so nothing is read back for them.
        if (!body || body->isKinematic) continue;
        const Vector3 position = s.world->GetPosition(body->body_);
        const Quaternion rotation = s.world->GetRotation(body->body_);
        // The list runs from parents to children. Moving a parent drags its children along, and
        // each child's own pose, written later, then puts it right; the other order would leave
        // children displaced.
        body->transform().SetPositionAndRotation(position, rotation);
        // Remembering the written pose keeps the next sync from taking the physics' own result for
        // a move made by code.
        body->placed_ = {position, rotation, true};
    }
    // Set before the handlers run, so that the first body one of them queries brings all bodies in
    // line.
    s.unsettled = true;
    DispatchContacts();
}

void Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                         std::uint32_t layerMask)
{
    // Objects moved since the last step are hit where they are now.
    Sync();
    State& s = S();
    s.world->RaycastAll(origin, direction, maxDistance, s.rayHits, layerMask);
    hits.clear();
    for (const RayHit& h : s.rayHits) {
        auto collider = s.colliders.find(h.collider);
        if (collider == s.colliders.end() || !collider->second) continue;
        auto owner = s.owners.find(h.body);
        hits.push_back({h.point, h.normal, h.distance, collider->second.get(),
                        owner == s.owners.end() ? nullptr : owner->second.get()});
    }
}

void Physics::Reset(const PhysicsWorld::Settings& settings)
{
    State& s = S();
    for (const Handle<Rigidbody>& body : s.bodies) {
        if (!body) continue;
        // Ids of the old world mean nothing in the new one, so surviving bodies go back to having
        // none.
        body->body_ = 0;
        body->placed_ = {};
    }
    s = State();
    s.world = std::make_unique<PhysicsWorld>(settings);
}

void Physics::Register(Collider& collider)
{
    // Ids count upwards and are not handed out again until a Reset.
    collider.id_ = S().nextCollider++;
    S().colliders[collider.id_] = &collider;
    MarkDirty();
}

void Physics::Unregister(Collider& collider)
{
    State& s = S();
    s.colliders.erase(collider.id_);
    auto existing = s.staticBodies.find(collider.id_);
    // A static body leaves the world at once. A shape inside a compound stays until the rebuild
    // that MarkDirty requests.
    if (existing != s.staticBodies.end()) {
        s.world->RemoveBody(existing->second.body);
        s.staticBodies.erase(existing);
    }
    MarkDirty();
}

void Physics::Register(Rigidbody& body)
{
    S().bodies.push_back(&body);
    MarkDirty();
}

void Physics::Unregister(Rigidbody& body)
{
    State& s = S();
    // Sweeps out dead handles along with this body.
    std::erase_if(s.bodies, [&](const Handle<Rigidbody>& b) { return b.get() == &body || !b; });
    // The id is still zero if the body was disabled before any sync built it.
    if (body.body_) {
        s.world->RemoveBody(body.body_);
        s.owners.erase(body.body_);
        body.body_ = 0;
        body.placed_ = {};
    }
    MarkDirty();
}

void Physics::MarkDirty() { S().dirty = true; }

}  // namespace Engine
