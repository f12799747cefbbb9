#pragma once
// Two fighters with swords 1.9 m apart, as in the arenas, each sword point running a 0.6 m circle
// in front of its fighter at the game's sword speed, so that the blades meet now and then. The
// step-cost figures of the benchmark and the fighter lab come from it. The replay half puts a
// recorded run's poses and velocities back on the bodies, so the bare world can be timed on
// exactly that motion without the control, the scene or the contact dispatch.

#include "engine/physics/PhysicsWorld.h"
#include "fighters/lab/DuelStage.h"
#include "fighters/lab/JointGaps.h"

#include <vector>

class SwingingDuel {
public:
    // Standing only when swinging is false. Both fighters have stood 50 steps when this returns.
    explicit SwingingDuel(bool swinging);

    void MoveSwords();  // this step's sword goals, as the game driver moves them
    void Step();        // MoveSwords, then the stage's fixed step
    std::vector<Engine::BodyId> Bodies() const;  // both ragdolls' bodies, in a fixed order
    float WidestJointGap() const;                // of both fighters, now
    float WidestJointGap(JointGaps::Limb limb) const;

    DuelStage stage;
    Player* hero = nullptr;
    Player* enemy = nullptr;
    int step = 0;

private:
    bool swinging;
    std::vector<JointGaps> gaps;  // made at start, in the rest pose
};

class MotionReplay {
public:
    explicit MotionReplay(std::vector<Engine::BodyId> bodies) : bodies(std::move(bodies)) {}
    void Record(const Engine::PhysicsWorld& world);  // appends the bodies' state as one frame
    void Apply(Engine::PhysicsWorld& world, size_t frame) const;  // frame modulo the frames recorded
    size_t Frames() const { return bodies.empty() ? 0 : states.size() / bodies.size(); }

private:
    struct BodyState {
        Engine::Vector3 position, velocity, angularVelocity;
        Engine::Quaternion rotation;
    };
    std::vector<Engine::BodyId> bodies;
    std::vector<BodyState> states;
};
