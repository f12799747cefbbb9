// Step cost of two sword-swinging ragdolls: the scene layer and our world against raw Bullet with
// the same bodies.
#include "Allocations.h"
#include "Ragdolls.h"
#include "SceneFighters.h"

#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace PhysicsBench;
using namespace Engine;

namespace {

// Talks to PhysicsWorld directly, without scene objects. The bodies vector leaves out the ground,
// so fighter f starts at f * 13: its pelvis is 0 or 13 and its sword hand 5 or 18.
struct OurFighters {
    PhysicsWorld world;
    std::vector<BodyId> bodies;  // 13 per fighter

    explicit OurFighters(int substeps) : world(MakeSettings(substeps))
    {
        // The box is 2 high and centred at y = -1, so its top lies at y = 0. The feet, centred at
        // 0.05 and 0.08 high, start 0.01 above it.
        ShapeSettings ground;
        ground.collider = 1;
        ground.size = {40, 2, 40};
        BodySettings groundBody;
        groundBody.type = BodyType::Static;
        groundBody.position = {0, -1, 0};
        world.AddBody(groundBody, {&ground, 1});
        // Collider ids must not repeat within the world. The ground has 1 and a fighter uses 14
        // (13 parts and the blade), so fighter 0 gets 2 to 15 and fighter 1 gets 16 to 29.
        ColliderId nextCollider = 2;
        for (int f = 0; f < 2; ++f) {
            std::vector<Part> parts = FighterParts();
            size_t first = bodies.size();
            for (size_t i = 0; i < parts.size(); ++i) {
                std::vector<ShapeSettings> shapes(1);
                shapes[0].collider = nextCollider++;
                shapes[0].size = parts[i].size;
                // The blade is a second shape on the hand's own body, not a body of its own, so it
                // needs no joint and the hand's mass of 1 covers both.
                if (static_cast<int>(i) == SwordHand) {
                    shapes.emplace_back();
                    shapes[1].collider = nextCollider++;
                    shapes[1].size = BladeSize;
                    shapes[1].position = BladeOffset;
                }
                BodySettings b;
                b.position = Place(parts[i].position, f);
                b.mass = parts[i].mass;
                b.maxAngularVelocity = 100;
                bodies.push_back(world.AddBody(b, shapes));
            }
            // A joint needs the ids of both its bodies, so this pass runs once the fighter's parts
            // exist. Parent indices count within one fighter, hence first: parent 3 of fighter 1
            // is bodies[16].
            for (size_t i = 0; i < parts.size(); ++i) {
                if (parts[i].joint == Joint::None) continue;
                JointSettings j;
                j.type = parts[i].joint == Joint::Cone ? JointType::ConeTwist : JointType::Hinge;
                j.body = bodies[first + i];
                j.connectedBody = bodies[first + static_cast<size_t>(parts[i].parent)];
                // The anchor is in the part's frame, but the parts are placed mirrored without
                // being rotated, so the anchor must flip too: x = -0.13 becomes 0.13 for fighter
                // 1.
                j.anchor = Mirror(parts[i].anchor, f);
                world.AddJoint(j);
            }
        }
    }

    static PhysicsWorld::Settings MakeSettings(int substeps)
    {
        PhysicsWorld::Settings s;
        s.substeps = substeps;
        return s;
    }

    // Both accelerations come from the poses and velocities the previous step left, and have to be
    // added before world.Step() so that this step applies them.
    void Step(int step)
    {
        for (int f = 0; f < 2; ++f) {
            Drive d = DriveAt(step, f);
            BodyId pelvis = bodies[static_cast<size_t>(f * 13)];
            BodyId hand = bodies[static_cast<size_t>(f * 13 + SwordHand)];
            world.AddAcceleration(pelvis, PdAcceleration(d.pelvisGoal, world.GetPosition(pelvis), world.GetVelocity(pelvis)));
            world.AddAcceleration(hand, PdAcceleration(d.handGoal, world.GetPosition(hand), world.GetVelocity(hand)));
        }
        world.Step();
    }
};

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The same scene with Bullet's own substepping; contacts are read once per fixed step.
struct RawFighters {
    // Member order matters: the world keeps pointers to the four objects above it, so they must be
    // constructed before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // [0] ground
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    int substeps;

    explicit RawFighters(int substeps_) : substeps(substeps_)
    {
        world.setGravity({0, -9.81f, 0});
        // The ground takes slot 0, so first is 1 for fighter 0 and 14 for fighter 1. Mass 0 makes
        // it static in Bullet.
        AddBody(0, {0, -1, 0}, Compound({40, 2, 40}, false));
        for (int f = 0; f < 2; ++f) {
            std::vector<Part> parts = FighterParts();
            size_t first = bodies.size();
            for (size_t i = 0; i < parts.size(); ++i)
                AddBody(parts[i].mass, Place(parts[i].position, f), Compound(parts[i].size, static_cast<int>(i) == SwordHand));
            for (size_t i = 0; i < parts.size(); ++i) {
                if (parts[i].joint == Joint::None) continue;
                btRigidBody& a = *bodies[first + i];
                btRigidBody& b = *bodies[first + static_cast<size_t>(parts[i].parent)];
                btTransform frameA(btQuaternion::getIdentity(), Bt(Mirror(parts[i].anchor, f)));
                // Expresses the same world-space joint frame in the parent's coordinates, so the
                // joint starts without error. For fighter 0's right forearm, x is -0.25 - 0.13 =
                // -0.38 in the world; the upper arm sits at -0.5, which gives 0.12 in its frame.
                btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
                std::unique_ptr<btTypedConstraint> c;
                if (parts[i].joint == Joint::Cone) {
                    auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
                    // Two swing spans and the twist span in radians, about 45 degrees each.
                    cone->setLimit(0.785f, 0.785f, 0.785f);
                    c = std::move(cone);
                } else {
                    c = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
                }
                // The flag turns off collisions between the two linked bodies, whose boxes can
                // overlap at the joint.
                world.addConstraint(c.get(), true);
                joints.push_back(std::move(c));
            }
        }
    }
    // Joints, bodies and shapes are declared after the world and so are destroyed before it.
    // Taking them out here first keeps the world from holding dangling pointers; joints go before
    // the bodies they refer to.
    ~RawFighters()
    {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    // Returns a raw pointer that stays valid while the fighters live, because shapes owns the
    // boxes and the compound. A btCompoundShape does not own its children, so they must be stored
    // as well.
    btCollisionShape* Compound(Vector3 size, bool withBlade)
    {
        auto compound = std::make_unique<btCompoundShape>();
        // btBoxShape takes half extents, while the part sizes are full edge lengths.
        shapes.push_back(std::make_unique<btBoxShape>(Bt(size * 0.5f)));
        compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
        if (withBlade) {
            auto blade = std::make_unique<btBoxShape>(Bt(BladeSize * 0.5f));
            // The blade is 0.02 thick, so its half extent is 0.01; a margin of 0.005 fits inside
            // that.
            blade->setMargin(0.005f);
            shapes.push_back(std::move(blade));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(BladeOffset)), shapes.back().get());
        }
        shapes.push_back(std::move(compound));
        return shapes.back().get();
    }

    void AddBody(float mass, Vector3 position, btCollisionShape* shape)
    {
        btVector3 inertia(0, 0, 0);
        // A static body keeps zero inertia; only bodies with mass have it computed from their
        // shape.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        // There is no motion state, so the start pose has to be given through the construction
        // info.
        info.m_startWorldTransform.setOrigin(Bt(position));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // Keeps the body from falling asleep, which would drop it from the solver and make later
        // steps cheaper than earlier ones.
        if (mass > 0) bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
    }

    void Step(int step)
    {
        for (int f = 0; f < 2; ++f) {
            Drive d = DriveAt(step, f);
            // The extra 1 skips the ground in slot 0: the pelvis is body 1 or 14 and the sword
            // hand 6 or 19.
            for (auto [index, goal] : {std::pair{f * 13 + 1, d.pelvisGoal}, std::pair{f * 13 + 1 + SwordHand, d.handGoal}}) {
                btRigidBody& b = *bodies[static_cast<size_t>(index)];
                Vector3 a = PdAcceleration(goal, FromBt(b.getCenterOfMassPosition()), FromBt(b.getLinearVelocity()));
                // Turns the acceleration into the velocity change of a whole 0.02 s step, added
                // once before the substeps: 10 m/s² adds 0.2 m/s.
                b.setLinearVelocity(b.getLinearVelocity() + Bt(a) * 0.02f);
            }
        }
        // The inner step is the fixed step divided by the substep count, so 4 substeps advance
        // 0.005 s each and together cover the 0.02 s.
        world.stepSimulation(0.02f, substeps, 0.02f / static_cast<float>(substeps));
        int touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
        benchmark::DoNotOptimize(touching);
    }
};

// Fighters needs a constructor taking the substep count and a Step(int) taking the running step
// number.
template <class Fighters>
void StepFighters(benchmark::State& state)
{
    Fighters fighters(static_cast<int>(state.range(0)));
    int step = 0;
    for (; step < 100; ++step) fighters.Step(step);  // settle into the swing first
    // Switched on after the settling steps. Both totals run for the whole process, so the results
    // below are differences from the values read here.
    CountBulletAllocations();
    long long newBefore = Allocations();
    long long bulletBefore = BulletAllocations();
    long steps = 0;
    for (auto _ : state) {
        // The step number carries on from 100, so the swing goals continue without a jump.
        fighters.Step(step++);
        ++steps;
    }
    state.counters["new/step"] = static_cast<double>(Allocations() - newBefore) / static_cast<double>(steps);
    state.counters["btAlloc/step"] = static_cast<double>(BulletAllocations() - bulletBefore) / static_cast<double>(steps);
}

// One read of a body's position between steps: the cost a controller pays per access.
void ReadOneBody(benchmark::State& state)
{
    SceneFighters fighters(4);
    for (int step = 0; step < 100; ++step) fighters.Step(step);
    Rigidbody& hand = *fighters.bodies[SwordHand];
    // Nothing is stepped inside the loop, so the pose stays the same and only the access is timed.
    for (auto _ : state) benchmark::DoNotOptimize(hand.position());
}

// One all-hits ray from the scene through both fighters at pelvis height (a swept blade check casts
// a few of these per blade and step).
void RayThroughBoth(benchmark::State& state)
{
    SceneFighters fighters(4);
    for (int step = 0; step < 100; ++step) fighters.Step(step);
    std::vector<RaycastHit> hits;
    // Runs from x = -3 to x = 3 at y = 1, crossing the pelvis start positions at x = -0.8 and 0.8.
    // The hits vector is shared between casts so its storage can be reused.
    auto cast = [&] { Physics::RaycastAll({-3, 1.0f, 0}, {1, 0, 0}, 6, hits); };
    // This cast may still grow buffers, so it happens before the allocation count is read.
    cast();  // buffers warm
    const long long newBefore = Allocations();
    long rays = 0;
    for (auto _ : state) {
        cast();
        ++rays;
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["new/ray"] = static_cast<double>(Allocations() - newBefore) / static_cast<double>(std::max(rays, 1L));
}

}  // namespace


// The argument is the substep count handed to the fighters' constructor; all three builds run with
// 2 and 4 so their rows can be compared.
BENCHMARK(StepFighters<SceneFighters>)->Name("SceneWorld/substeps")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadOneBody)->Name("SceneWorld/ReadOneBody");
BENCHMARK(RayThroughBoth)->Name("SceneWorld/RayThroughBoth");
BENCHMARK(StepFighters<OurFighters>)->Name("OurWorld/substeps")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepFighters<RawFighters>)->Name("RawBullet/substeps")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
