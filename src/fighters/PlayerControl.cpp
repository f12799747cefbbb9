#include "fighters/Player.h"

#include "fighters/PlayerControllers.h"

#include "numerics/GeometryUtil.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool Whole(float partHp) { return partHp > 0.0f; }

// The acceleration cut back so that mass times it stays within limit newtons.
Vector3 WithinForce(Vector3 acceleration, float mass, float limit)
{
    const float force = acceleration.magnitude() * mass;
    return force > limit ? acceleration * (limit / force) : acceleration;
}

}  // namespace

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

    if (Whole(hp.rightHand) && Whole(hp.rightForearm) && Whole(hp.rightUpperArm)) {
        Rigidbody& hand = *man->SwordHandRigidbody();
        const Vector3 handPosition = hand.position();
        handX = handPosition.x;
        if (swordControlStarted) {
            const Vector3 control = man->ConvertSwordHandLocalOffsetToWorldPoint(swordControlOffset);
            const Vector3 push = WithinForce(c.swordPosition.Update(control, swordPositionGoal, deltaTime) * s,
                                             hand.mass, settings->swordForceLimit);
            hand.AddAcceleration(push);
            // The arm pushes off the torso: what moves the sword moves the body back, so the sword
            // alone can never lift or fling its own fighter.
            Rigidbody& chest = *parts.Chest();
            const Vector3 back = push * (-hand.mass / (chest.mass + pelvis.mass));
            chest.AddAcceleration(back);
            pelvis.AddAcceleration(back);
            const Vector3 up = parts.RightForearm()->rotation() * Vector3(0, -1, 0);
            hand.AddAngularAcceleration(
                c.swordRotation.Update(hand.rotation(), swordPositionGoal - handPosition, up, deltaTime) * s);
            drop =
                std::min(0.0f, (control.y - settings->pelvisPositionY * scale) * settings->pelvisPositionYSowrdFactor);
        }
    }

    if (Whole(hp.leftLeg) && Whole(hp.rightLeg) && Whole(hp.leftFoot) && Whole(hp.rightFoot)) {
        const Vector3 rear = rearFootBasePosition;
        const Vector3 rearGoal{rear.x + (handX - rear.x) * Clamp01(settings->rearStrideFactor), legOffsetY, rear.z};
        parts.LeftFoot()->AddAcceleration(c.leftLegPosition.Update(parts.LeftFoot()->position(), rearGoal, deltaTime) *
                                          s);
        const Vector3 frontGoal{rear.x + (handX - rear.x) * Clamp01(settings->frontStrideFactor), legOffsetY,
                                frontFootZ};
        parts.RightFoot()->AddAcceleration(
            c.rightLegPosition.Update(parts.RightFoot()->position(), frontGoal, deltaTime) * s);
        lastPelvisGoal = PelvisGoal(rearGoal.x, frontGoal.x, drop, scale);
        pelvis.AddAcceleration(c.pelvisPosition.Update(pelvis.position(), lastPelvisGoal, deltaTime) * s);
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
