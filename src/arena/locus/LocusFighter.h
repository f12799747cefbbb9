#pragma once
// What the path drawer needs of the fighter whose sword follows a path: where its blade is, which
// way it faces, and which bodies belong to the other fighter (only those give the path depth).

#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
class SceneObject;
}  // namespace Engine

class LocusFighter {
public:
    virtual Engine::Vector3 SwordHandPosition() const = 0;
    virtual Engine::Vector3 SwordTipPosition() const = 0;
    virtual Engine::SceneObject* SwordObject() const = 0;
    virtual bool ToRight() const = 0;
    // True when body belongs to a fighter other than this one; false for null and static bodies.
    virtual bool IsOpponentBody(const Engine::Rigidbody* body) const = 0;

protected:
    ~LocusFighter() = default;
};
