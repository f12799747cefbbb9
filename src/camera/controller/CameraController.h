#pragma once
// Eases a camera towards a framing goal: the caller gives the viewing direction and the points to
// keep in view, the controller finds the position that frames them inside screen margins and
// moves the camera's node there smoothly. It never turns the viewing direction on its own.
//
// Margins are fractions of the screen height (top, bottom) or width (left, right), measured inwards
// from that edge: 0 is the edge itself, 0.5 the centre line.

#include "engine/math/Vector3.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <span>

namespace Morvek {

class CameraController {
public:
    // The goals start at the camera node's pose and field of view.
    CameraController(Engine::Camera& camera, Engine::Transform& controlTransform, bool processFov = true);

    Engine::Vector3 PositionGoal() const { return positionGoal; }
    void SetPositionGoal(Engine::Vector3 p) { positionGoal = p; }
    Engine::Vector3 TargetGoal() const { return targetGoal; }
    void SetTargetGoal(Engine::Vector3 p) { targetGoal = p; }
    float FieldOfViewGoal() const { return fieldOfViewGoal; }
    void SetFieldOfViewGoal(float degrees) { fieldOfViewGoal = degrees; }
    // Rate of approach of every eased quantity, per second.
    float Stiffness() const { return stiffness; }
    void SetStiffness(float perSecond) { stiffness = perSecond; }
    Engine::Vector3 UpVectorGoal() const { return upVectorGoal; }
    void SetUpVectorGoal(Engine::Vector3 up) { upVectorGoal = up; }

    // Frames the sphere between the top and bottom margins (and whole across the width).
    void FitByMoveSphere(Engine::Vector3 forward, Engine::Vector3 center, float radius, float topMargin,
                         float bottomMargin);
    // Frames every point inside the margins, looking along forward.
    void FitByMove(Engine::Vector3 forward, float topMargin, float bottomMargin, float leftMargin, float rightMargin,
                   std::span<const Engine::Vector3> points);

    // Jumps to the goals at once.
    void Converge();
    void ManualUpdate(float deltaTime) { UpdateInterpolation(deltaTime); }
    void UpdateInterpolation(float deltaTime);

    Engine::Vector3 Position() const { return position; }
    Engine::Vector3 Target() const { return target; }
    Engine::Vector3 UpVector() const { return upVector; }

private:
    float TanV() const;
    // False (warned once) when the margins leave no band to frame in.
    bool MarginsLeaveRoom(float a, float b);
    void MoveNode(Engine::Vector3 up) const;

    Engine::Vector3 positionGoal;
    Engine::Vector3 targetGoal;
    float fieldOfViewGoal = 60.0f;
    float stiffness = 1.0f;
    Engine::Vector3 upVectorGoal;
    Engine::Handle<Engine::SceneObject> controlObject;
    Engine::Handle<Engine::Camera> camera;
    Engine::Vector3 position;
    Engine::Vector3 target;
    Engine::Vector3 upVector;
    bool processFov = true;
    bool warnedMargins = false;
};

}  // namespace Morvek
