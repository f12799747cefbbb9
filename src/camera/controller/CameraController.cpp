/*
 * Keeps two sets of state, the goals and the eased values, and moves a scene object from the
 * latter towards the former. The fit methods only compute positionGoal and targetGoal;
 * UpdateInterpolation closes part of the gap at each call, Converge all of it, and both end in
 * MoveNode. The fits measure with the camera's present field of view and aspect, not with
 * fieldOfViewGoal, so a change of either needs a new fit.
 */
#include "camera/controller/CameraController.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvek {

using Engine::Quaternion;
using Engine::Vector3;

// The pose is read from the camera's node, while moves go to controlTransform's object, which may
// be another one. Values and goals start equal.
CameraController::CameraController(Engine::Camera& camera_, Engine::Transform& controlTransform, bool processFov_)
    : controlObject(&controlTransform.gameObject()), camera(&camera_), processFov(processFov_)
{
    const Engine::Transform& eye = camera_.transform();
    position = positionGoal = eye.position();
    target = targetGoal = position + eye.forward();
    upVector = upVectorGoal = eye.up();
    fieldOfViewGoal = camera_.fieldOfView;
}

float CameraController::TanV() const
{
    // Half the height of the view at distance 1: 60 degrees give the tangent of 30, about 0.577.
    return std::tan((camera ? camera->fieldOfView : fieldOfViewGoal) * 0.5f * Engine::Mathf::Deg2Rad);
}

bool CameraController::MarginsLeaveRoom(float a, float b)
{
    // The fits divide by what the two margins leave, so a pair such as 0.5 and 0.5 would divide by
    // zero.
    if (a + b < 1.0f) return true;
    if (!warnedMargins) {
        Engine::Log::Warning(fmt::format("CameraController : margins {} and {} leave no room; framing skipped", a, b));
        warnedMargins = true;
    }
    return false;
}

void CameraController::FitByMoveSphere(Vector3 forward, Vector3 center, float radius, float topMargin,
                                       float bottomMargin)
{
    if (!camera || !MarginsLeaveRoom(topMargin, bottomMargin)) return;
    const Quaternion frame = Quaternion::LookRotation(forward, Vector3::up());
    const float tanV = TanV();
    const float tanH = tanV * camera->aspect();
    // Half the view's height at the sphere's centre once the sphere fills the free band. Radius 3
    // with margins 0.3 (top) and 0.1 (bottom) gives l = 5 and yOffset = 1: the camera sits 1
    // higher, so the sphere's top is 2 above the axis, leaving 3 of 10 free.
    const float l = radius / (1.0f - bottomMargin - topMargin);
    const float dist = std::max(l / tanV, radius / tanH);
    const float yOffset = (topMargin - bottomMargin) * l;
    positionGoal = center + frame * Vector3(0, yOffset, -dist);
    targetGoal = center + frame * Vector3(0, yOffset, 0);
}

void CameraController::FitByMove(Vector3 forward, float topMargin, float bottomMargin, float leftMargin,
                                 float rightMargin, std::span<const Vector3> points)
{
    if (!camera || !MarginsLeaveRoom(topMargin, bottomMargin) ||
        !MarginsLeaveRoom(leftMargin, rightMargin))
        return;
    const Vector3 p0 = camera->transform().position();
    const Quaternion r = Quaternion::LookRotation(forward, Vector3::up());
    const Quaternion rInverse = Quaternion::Inverse(r);
    const float tanV = TanV();
    const float tanH = tanV * camera->aspect();

    constexpr float kFar = std::numeric_limits<float>::max();
    float bottom = kFar, top = -kFar, left = kFar, right = -kFar;
    float yb = 0, zb = 0, yt = 0, zt = 0, xl = 0, zl = 0, xr = 0, zr = 0;
    // In view axes relative to the present camera position, finds the outermost point for each
    // edge by where a line through it, with the full view's slope, crosses z = 0. An empty span
    // leaves the zeros, and the position goal becomes the present position.
    for (const Vector3& point : points) {
        const Vector3 v = rInverse * (point - p0);
        if (const float b = v.y + tanV * v.z; b < bottom) bottom = b, yb = v.y, zb = v.z;
        if (const float t = v.y - tanV * v.z; t > top) top = t, yt = v.y, zt = v.z;
        if (const float l = v.x + tanH * v.z; l < left) left = l, xl = v.x, zl = v.z;
        if (const float rt = v.x - tanH * v.z; rt > right) right = rt, xr = v.x, zr = v.z;
    }

    // Edge slopes of the free band; the offset puts the extreme points on the edges.
    const float slopeL = (2.0f * leftMargin - 1.0f) * tanH;
    const float slopeR = (1.0f - 2.0f * rightMargin) * tanH;
    const float slopeB = (2.0f * bottomMargin - 1.0f) * tanV;
    const float slopeT = (1.0f - 2.0f * topMargin) * tanV;
    const float topLine = yt - slopeT * zt, bottomLine = yb - slopeB * zb;
    const float rightLine = xr - slopeR * zr, leftLine = xl - slopeL * zl;
    // The camera belongs where the two edge lines cross. With tanV 1, no margins and points at y =
    // 1 and -1, z = 5, topLine is -4 and bottomLine 4, so the offset is z = 4, y = 0: one unit in
    // front of the points.
    const float ozVertical = (topLine - bottomLine) / (slopeB - slopeT);
    const float oy = (slopeB * topLine - slopeT * bottomLine) / (slopeB - slopeT);
    const float ozHorizontal = (rightLine - leftLine) / (slopeL - slopeR);
    const float ox = (slopeL * rightLine - slopeR * leftLine) / (slopeL - slopeR);

    // The smaller z lies further back, so the axis that needs more room decides and the other gets
    // spare space.
    positionGoal = p0 + r * Vector3(ox, oy, std::min(ozVertical, ozHorizontal));
    targetGoal = positionGoal + forward;
}

void CameraController::Converge()
{
    position = positionGoal;
    target = targetGoal;
    upVector = upVectorGoal;
    if (camera) camera->fieldOfView = fieldOfViewGoal;
    MoveNode(Vector3::up());
}

void CameraController::UpdateInterpolation(float deltaTime)
{
    // Clamped: a long frame (up to a third of a second) at a high stiffness must land, not overshoot.
    const float k = std::clamp(stiffness * deltaTime, 0.0f, 1.0f);
    // The old look offset must be measured from the eye's place before this step.
    const Vector3 oldPosition = position;
    position += (positionGoal - position) * k;

    const Vector3 current = target - oldPosition;
    const Vector3 goal = targetGoal - positionGoal;
    const float currentLength = current.magnitude();
    const float goalLength = goal.magnitude();
    const Vector3 currentDirection = current.normalized();
    // Direction and distance are eased apart from the eye, so its travel does not swing the view.
    // With k = 0.25, a gap of 40 degrees turns by 10, and a distance going from 10 to 6 becomes 9.
    const Quaternion turn = Quaternion::Slerp(Quaternion::identity(),
                                              Quaternion::FromToRotation(currentDirection, goal.normalized()), k);
    const Vector3 direction = (turn * currentDirection).normalized();
    const float dist = currentLength + (goalLength - currentLength) * k;
    target = position + direction * dist;

    upVector += (upVectorGoal - upVector) * k;
    MoveNode(upVector);
    // Starts from the camera's own value, so a change made elsewhere is eased from there.
    if (processFov && camera) camera->fieldOfView += (fieldOfViewGoal - camera->fieldOfView) * k;
}

void CameraController::MoveNode(Vector3 up) const
{
    if (!controlObject) return;
    controlObject->transform().SetPositionAndRotation(position, Quaternion::LookRotation(target - position, up));
}

}  // namespace Morvek
