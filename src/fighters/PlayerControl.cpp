#include "fighters/Player.h"

#include "fighters/PlayerControllers.h"
#include "fighters/RagdollJoint.h"

#include "numerics/GeometryUtil.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float SmoothStep01(float t)
{
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

bool Whole(float partHp) { return partHp > 0.0f; }

// The acceleration cut back so that mass times it stays within limit newtons.
Vector3 WithinForce(Vector3 acceleration, float mass, float limit)
{
    const float force = acceleration.magnitude() * mass;
    return force > limit ? acceleration * (limit / force) : acceleration;
}

// The goal moved towards from, if need be, so that it is at most limit away.
Vector3 WithinDistance(Vector3 from, Vector3 goal, float limit)
{
    const Vector3 error = goal - from;
    const float distance = error.magnitude();
    return distance > limit ? from + error * (limit / distance) : goal;
}

// Where the body hangs on its parent: its joint's anchor in the world.
Vector3 JointPoint(const Rigidbody& body)
{
    const RagdollJoint* joint = body.GetComponent<RagdollJoint>();
    return joint ? body.position() + body.rotation() * joint->ScaledAnchor() : body.position();
}

}  // namespace

float Player::StraightArmReach() const
{
    const Man::BodyParts& parts = man->Parts();
    const Vector3 shoulder = JointPoint(*parts.RightUpperArm());
    const Vector3 elbow = JointPoint(*parts.RightForearm());
    const Vector3 wrist = JointPoint(*parts.RightHand());
    return Vector3::Distance(shoulder, elbow) + Vector3::Distance(elbow, wrist) +
           Vector3::Distance(wrist, parts.RightHand()->position());
}

Vector3 Player::GivingWayAlongTheArm(Vector3 push, Vector3 handPosition) const
{
    const float from = settings->straightArmReach * armReach;
    if (from <= 0.0f || from >= armReach) return push;
    const Vector3 out = handPosition - JointPoint(*man->Parts().RightUpperArm());
    const float reach = out.magnitude();
    if (reach <= from) return push;
    const Vector3 direction = out * (1.0f / reach);
    const float outward = Vector3::Dot(push, direction);
    if (outward <= 0.0f) return push;
    const float kept = std::max(0.0f, (armReach - reach) / (armReach - from));
    return push - direction * (outward * (1.0f - kept));
}

Vector3 Player::PelvisGoal(float rearGoalX, float frontGoalX, float drop, float scale) const
{
    const float c = settings->defaultStride * 2.0f / 3.0f * scale;
    const float h = settings->pelvisPositionY * scale;
    const float d = (frontGoalX - rearGoalX) * 2.0f / 3.0f;
    const float y = std::max(drop + std::sqrt(std::max(c * c + h * h - d * d, 0.0f)), 0.3f);
    return {rearGoalX + (frontGoalX - rearGoalX) * 0.6666667f, y, 0.0f};
}

void Player::ManualFixedUpdate(float deltaTime, Vector3 opponentCenter)
{
    if (!controllers) return;
    man->RemoveLostParts();
    Controllers& c = *controllers;
    const Man::BodyParts& parts = man->Parts();
    if (hp.main <= 0.0f) deadTimer += deltaTime;
    const float s = std::min(1.0f, std::exp(-settings->dyingSpeed * deadTimer));
    if (s < 0.2f) man->ReleaseSword();

    Rigidbody& pelvis = *parts.Pelvis();
    const float side = opponentCenter.x - pelvis.position().x > 0.0f ? 1.0f : -1.0f;
    const float scale = transform().localScale().x;
    float handX = rearFootBasePosition.x;
    float drop = 0.0f;

    const bool armWhole = Whole(hp.rightHand) && Whole(hp.rightForearm) && Whole(hp.rightUpperArm);
    if (armWhole) {
        Rigidbody& hand = *man->SwordHandRigidbody();
        const Vector3 handPosition = hand.position();
        handX = handPosition.x;
        if (swordControlStarted) {
            const Vector3 control = man->ConvertSwordHandLocalOffsetToWorldPoint(swordControlOffset);
            const Vector3 wanted = WithinForce(c.swordPosition.Update(control, swordPositionGoal, deltaTime) * s,
                                               hand.mass, settings->swordForceLimit);
            // A straight arm cannot reach further: pushing the hand on would only pull it off the shoulder.
            const Vector3 push = GivingWayAlongTheArm(wanted, handPosition);
            hand.AddAcceleration(push);
            // The arm pushes off the torso: what moves the sword moves the body back, so the sword
            // alone can never lift or fling its own fighter. What a straight arm could not take
            // pulls the body along instead.
            Rigidbody& chest = *parts.Chest();
            const Vector3 onBody = (wanted - push * 2.0f) * (hand.mass / (chest.mass + pelvis.mass));
            chest.AddAcceleration(onBody);
            pelvis.AddAcceleration(onBody);
            const Vector3 up = parts.RightForearm()->rotation() * Vector3(0, -1, 0);
            hand.AddAngularAcceleration(
                c.swordRotation.Update(hand.rotation(), swordPositionGoal - handPosition, up, deltaTime) * s);
            drop =
                std::min(0.0f, (control.y - settings->pelvisPositionY * scale) * settings->pelvisPositionYSowrdFactor);
        }
    }

    // The stride follows where the hand has been lately, not each pass of a swing; without a sword
    // arm it is the rear base at once.
    const float lag = settings->strideHandLag;
    if (!armWhole) {
        strideHandX.reset();
    } else {
        strideHandX = strideHandX && lag > 0.0f
                          ? *strideHandX + (handX - *strideHandX) * std::min(1.0f, deltaTime / lag)
                          : handX;
        handX = *strideHandX;
    }

    const bool legsWhole = Whole(hp.leftLeg) && Whole(hp.rightLeg) && Whole(hp.leftFoot) && Whole(hp.rightFoot);
    // Off the ground the stance lets go: pulling a falling body down only slams it into the floor.
    // It starts again from the error it finds once a foot is back down.
    const float lowestFoot = std::min(parts.LeftFoot()->position().y, parts.RightFoot()->position().y);
    const bool airborne = settings->airborneHeight > 0.0f && lowestFoot - legOffsetY > settings->airborneHeight * scale;
    if (airborne) {
        stancePrimed = false;
        // And it eases in again from where it lands: taking hold at once, 0.25 m up, pulled the
        // falling body down at 4 m/s more, and its feet into the floor.
        stanceFrom.reset();
        stanceTime = 0.0f;
    }
    if (legsWhole && !airborne) {
        const Vector3 rear = rearFootBasePosition;
        const Vector3 rearGoal{rear.x + (handX - rear.x) * Clamp01(settings->rearStrideFactor), legOffsetY, rear.z};
        const Vector3 frontGoal{rear.x + (handX - rear.x) * Clamp01(settings->frontStrideFactor), legOffsetY,
                                frontFootZ};
        lastPelvisGoal = PelvisGoal(rearGoal.x, frontGoal.x, drop, scale);
        const std::tuple<Rigidbody*, PidController3*, Vector3> stance[] = {
            {parts.LeftFoot(), &c.leftLegPosition, rearGoal},
            {parts.RightFoot(), &c.rightLegPosition, frontGoal},
            {&pelvis, &c.pelvisPosition, lastPelvisGoal}};
        const float errorLimit = settings->stanceErrorLimit * scale;
        if (!stanceFrom) stanceFrom = {parts.LeftFoot()->position(), parts.RightFoot()->position(), pelvis.position()};
        const float ease = settings->stanceEaseIn > 0.0f ? SmoothStep01(stanceTime / settings->stanceEaseIn) : 1.0f;
        stanceTime += deltaTime;
        for (size_t i = 0; i < 3; ++i) {
            auto [body, controller, lawGoal] = stance[i];
            const Vector3 farGoal = Vector3::Lerp((*stanceFrom)[i], lawGoal, ease);
            // A far goal is steered to as if it were errorLimit away: a fighter dropped from 2 m
            // was pulled to the floor at kp·2 m, 5000 m/s².
            const Vector3 goal = errorLimit > 0.0f ? WithinDistance(body->position(), farGoal, errorLimit) : farGoal;
            // The stance starts from the error it finds, not from none: a first derivative of the
            // whole start error in one step would fling the body.
            if (!stancePrimed) controller->Update(body->position(), goal, 0.0f);
            body->AddAcceleration(controller->Update(body->position(), goal, deltaTime) * s);
        }
        stancePrimed = true;
    }

    pelvis.AddAngularAcceleration(
        c.pelvisRotation.Update(pelvis.rotation(), {side, settings->pelvisForwardY, 0}, Vector3::up(), deltaTime) * s);
    Rigidbody& head = *parts.Head();
    head.AddAngularAcceleration(c.head.Update(head.rotation(), {side, 0, 0}, Vector3::up(), deltaTime) * s);
    for (auto [foot, leg, controller] : {std::tuple{parts.LeftFoot(), parts.LeftLeg(), &c.leftFootRotation},
                                         std::tuple{parts.RightFoot(), parts.RightLeg(), &c.rightFootRotation}}) {
        const Quaternion legRotation = leg->rotation();
        foot->AddAngularAcceleration(controller->Update(foot->rotation(), legRotation * Vector3::forward(),
                                                        legRotation * Vector3::up(), deltaTime) *
                                     s);
    }
}

void Player::OnStartPlay(Vector3 startPoint)
{
    const Vector3 hand = man->SwordHandPosition();
    const Vector3 tip = man->GetSwordTipPosition();
    // A released sword leaves no blade: the hand itself is the control point.
    const Vector3 nearest =
        tip == hand ? hand : Morvek::GeometryUtil::GetNearestInLineSegment(hand, tip - hand, startPoint);
    swordControlOffset = man->ConvertWorldPointToSwordHandLocalOffset(nearest);
    swordPositionGoal = nearest;
    swordControlStarted = true;
}
