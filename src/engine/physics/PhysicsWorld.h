#pragma once
// A rigid-body world stepped by hand, one fixed step per call. Each fixed step runs a few
// internal substeps for joint and contact stability; contacts seen in any substep are merged
// into one Begin/Stay/End report per collider pair per fixed step.

#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

class PhysicsWorld {
public:
    struct Settings {
        float fixedDeltaTime = 0.02f;
        // Two substeps hold a fast sword arm together; thin fast colliders that could pass between
        // them are swept (BodySettings::continuousCollision).
        int substeps = 2;
        Vector3 gravity{0, -9.81f, 0};
        int solverIterations = 10;
        // Share of a joint's drift corrected per substep. Bullet's 0.2 let a heavy sword hand pull
        // 30 cm off its light forearm in fast swings; 0.8 keeps it under 10 cm.
        float jointErrorReduction = 0.8f;
        // Metres a dynamic body may end a substep inside static geometry. A deeper one is moved out
        // along the surface's normal, and with it every body its projected joints hold to it, so
        // no joint opens: a heavy body driven down onto a light one under it (a torso slammed onto
        // a foot) pushed the light one 8 cm into the ground before the solver caught it.
        // Infinity leaves it to the solver.
        float staticProjectionDepth = 0.01f;
    };

    PhysicsWorld();
    explicit PhysicsWorld(const Settings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const Settings& GetSettings() const;

    // Bodies. A body with no shapes takes no part in collisions (and gets unit inertia).
    BodyId AddBody(const BodySettings& settings, std::span<const ShapeSettings> shapes);
    void RemoveBody(BodyId body);  // also removes its joints
    bool HasBody(BodyId body) const;
    // Rebuilds the compound, centre of mass and inertia; keeps the object pose and velocities.
    void SetShapes(BodyId body, std::span<const ShapeSettings> shapes);

    Vector3 GetPosition(BodyId body) const;  // the object's pose, not the centre of mass
    Quaternion GetRotation(BodyId body) const;
    void SetPose(BodyId body, Vector3 position, Quaternion rotation);
    Vector3 GetCenterOfMass(BodyId body) const;  // world space
    BodyBounds GetBounds(BodyId body) const;      // world-space box around its colliders
    Vector3 GetVelocity(BodyId body) const;      // of the centre of mass
    void SetVelocity(BodyId body, Vector3 velocity);
    Vector3 GetAngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, Vector3 angularVelocity);
    float GetMass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    void SetBodyType(BodyId body, BodyType type);
    void SetUseGravity(BodyId body, bool useGravity);
    void SetDrag(BodyId body, float drag, float angularDrag);
    void SetMaxAngularVelocity(BodyId body, float maxAngularVelocity);
    void SetLayer(BodyId body, int layer);
    void SetGroup(BodyId body, int group, bool ignoresOwnGroup);
    // Whether the layers and groups of two bodies let them touch.
    bool CanCollide(BodyId a, BodyId b) const;

    // Velocity changes of a·dt spread over the next fixed step, whatever the mass and inertia.
    void AddAcceleration(BodyId body, Vector3 acceleration);
    void AddAngularAcceleration(BodyId body, Vector3 angularAcceleration);

    // Joints.
    JointId AddJoint(const JointSettings& settings);
    void RemoveJoint(JointId joint);
    void SetBreakForce(JointId joint, float breakForce, float breakTorque);
    bool IsJointBroken(JointId joint) const;  // broken joints stay known until removed

    // Bodies and joints (broken ones included) known now: leak checks in long runs.
    int BodyCount() const;
    int JointCount() const;

    // Which layers collide; symmetric, all pairs on at start.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    // Advances by one fixed step and refreshes the contact reports.
    void Step();
    const std::vector<ContactReport>& Contacts() const;
    const std::vector<ContactPointData>& ContactPoints() const;
    const std::vector<JointId>& JointsBrokenLastStep() const;

    // Every collider crossed (compound children one by one), nearest first. A ray that starts
    // inside a collider does not hit it.
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RayHit>& hits,
                    std::uint32_t layerMask = 0xffffffffu) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
