#pragma once
// The bot wears what it earns: when the save holds a sword or a blade colour unlocked after the
// ones in use, it opens the carousel from the HUD's button before its next stroke, taps the newest
// colour, brings the newest sword to the middle with a cursor button and taps it, all through the
// same input path as a player. A change it cannot make is given up once and not tried again.

#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"

#include <optional>
#include <string>

class Main;
class SwordSelection;

class CarouselBot {
public:
    explicit CarouselBot(bool enabled) : enabled(enabled) {}
    // The record for this frame while the bot changes its sword.
    std::optional<Engine::InputEvent> NextEvent(Main& main);
    // From the tap on the HUD's button until the carousel has closed: no stroke now.
    bool Busy() const { return phase != Phase::Idle; }

private:
    enum class Phase { Idle, Opening, Choosing };

    std::optional<Engine::InputEvent> Choose(SwordSelection& carousel);
    std::optional<Engine::InputEvent> Press(Engine::Vector2 at, bool holdUntilReleased = false);

    bool enabled;
    Phase phase = Phase::Idle;
    int frames = 0; // in the current phase
    std::string wantedSword, wantedBlade;
    std::string usingSword, usingBlade;       // when the carousel was opened
    std::string lastTried;                    // the sword and blade of the last change tried
    std::optional<Engine::Vector2> pressedAt; // a tap waiting for its release
    std::optional<Engine::Vector2> holding;   // a cursor button held down
};
