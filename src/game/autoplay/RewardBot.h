#pragma once
// The bot's answer to a reward offer: a tap on the advertisement button once the advertisement
// is ready, or on the decline link. Taps are a press and, the next frame, a release at the
// button's place on the screen, fed through the same input path as a player's.

#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"

#include <optional>

namespace Engine {
class Component;
}

class Main;

class RewardBot {
public:
    enum class Choice { Decline, Take };

    explicit RewardBot(Choice choice) : choice(choice) {}
    // The record for this frame while the driver's offer is on screen.
    std::optional<Engine::InputEvent> NextEvent(const Main& main);
    // Whether a tap at that point reaches the element first (nothing, such as an ad, lies over it).
    static bool Uncovered(const Engine::Component& element, Engine::Vector2 at);

private:
    Choice choice;
    std::optional<Engine::Vector2> pressedAt;  // a press waiting for its release
};
