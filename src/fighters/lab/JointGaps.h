#pragma once
// How far a fighter's joints have come apart: for every joint still whole, the distance between
// its anchor as its own body carries it and as the connected body carries it. The pose when the
// watch is made is the joints' rest pose (make it right after the fighter starts).

#include "fighters/Player.h"

#include <vector>

class RagdollJoint;

class JointGaps {
public:
    // Where a joint is: the sword arm's shoulder, elbow and wrist, the other arm's, hips and ankles,
    // neck and waist. The limb is the part the joint holds on to the body.
    enum class Limb { SwordArm, FreeArm, Legs, Torso };

    explicit JointGaps(const Player& fighter);
    // The widest gap now, over the joints that are not broken (of one limb).
    float Widest() const;
    float Widest(Limb limb) const;

private:
    struct Watch {
        const RagdollJoint* joint;
        const Engine::Rigidbody* body;
        const Engine::Rigidbody* connected;
        Engine::Vector3 anchor, anchorOnConnected;
        Limb limb;
    };
    float Widest(const Limb* only) const;
    std::vector<Watch> watches;
};

// A sample of figures and its quantiles.
class Spread {
public:
    void Add(float v) { values.push_back(v); }
    void Add(const Spread& other) { values.insert(values.end(), other.values.begin(), other.values.end()); }
    float Quantile(float q) const;  // 0 when empty
    float Max() const { return Quantile(1.0f); }
    bool Empty() const { return values.empty(); }

private:
    std::vector<float> values;
};
