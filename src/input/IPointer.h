#pragma once
// A read-only view of one tracked pointer (a finger or the mouse). Normalized positions divide
// pixels by the shorter screen side; they are computed on each read from the current screen.

#include "engine/math/Vector2.h"

#include <chrono>

namespace Morvek {

class IPointer {
public:
    using Clock = std::chrono::system_clock;

    virtual ~IPointer() = default;
    virtual Engine::Vector2 ScreenPosition() const = 0;
    virtual Engine::Vector2 NormalizedScreenPosition() const = 0;
    virtual Engine::Vector2 PrevScreenPosition() const = 0;
    virtual Engine::Vector2 PrevNormalizedScreenPosition() const = 0;
    virtual Engine::Vector2 DownScreenPosition() const = 0;
    virtual Engine::Vector2 DownNormalizedScreenPosition() const = 0;
    virtual Engine::Vector2 ScreenPositionDelta() const = 0;
    virtual Engine::Vector2 NormalizedScreenPositionDelta() const = 0;
    virtual Engine::Vector2 DownScreenPositionDelta() const = 0;
    virtual Engine::Vector2 DownNormalizedScreenPositionDelta() const = 0;
    virtual bool Down() const = 0;
    virtual int Id() const = 0;
    virtual Clock::time_point DownTime() const = 0;
    virtual void ResetDownPointer() = 0;
};

}  // namespace Morvek
