#pragma once
// Private: gathers touching collider pairs after every substep and turns them into one
// Begin/Stay/End report per pair per fixed step.

#include "engine/physics/PhysicsTypes.h"

#include <vector>

class btDispatcher;

namespace Engine::PhysicsDetail {

struct BodySlot;

class ContactTracker {
public:
    // Points farther apart than this do not count as touching; at 0 resting contacts flicker.
    static constexpr float TouchDistance = 0.002f;

    void BeginStep() { raw.clear(); }
    void CollectSubstep(btDispatcher& dispatcher, int substep);
    // A touch found by a sweep; ignored when the pair already touched in a substep of this step.
    void AddSweptTouch(const BodySlot& a, int childA, const BodySlot& b, int childB, Vector3 point, Vector3 normalOnB,
                       int substep);
    // Whether the pair touched in a substep of this step, or a sweep found it already.
    bool Touched(const BodySlot& a, int childA, const BodySlot& b, int childB) const;
    void FinishStep();
    // A removed body's pairs end silently: nobody is left to tell.
    void ForgetBody(BodyId body);

    const std::vector<ContactReport>& Reports() const { return reports; }
    const std::vector<ContactPointData>& Points() const { return points; }

private:
    struct RawPoint {
        ColliderId colliderA, colliderB;
        BodyId bodyA, bodyB;
        int substep;
        int order;
        Vector3 relativeVelocity;
        ContactPointData point;
    };
    struct Pair {
        ColliderId colliderA, colliderB;
        BodyId bodyA, bodyB;
    };

    void Add(RawPoint r);
    static void PutInOrder(RawPoint& r);  // colliderA < colliderB, as reports have them
    void Emit(ContactPhase phase, const Pair& pair, Vector3 relativeVelocity, int first, int count);

    std::vector<RawPoint> raw;
    std::vector<Pair> touching;  // sorted; the pairs of the last fixed step
    std::vector<Pair> next;
    std::vector<ContactReport> reports;
    std::vector<ContactPointData> points;
};

}  // namespace Engine::PhysicsDetail
