#pragma once
// The testers' way into the debug menu: the screen is a 3 x 3 keypad (1 bottom left, 9 top
// right) and the last presses spelling the configured code run onMatch. It watches the frame's
// presses without being a hit target, so the game and its buttons still take every press.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
template <class C> class FieldBuilder;
}

namespace Morvek::HyperCasual {

class HiddenCommand : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldBuilder<HiddenCommand>& f);

    std::string password; // digits 1 to 9; empty: nothing opens
    std::function<void()> onMatch;

    // The keypad digit of a screen position (pixels, y up) on a screen of that size.
    // Takes a new code and forgets the presses so far.
    void SetPassword(std::string code);
    static char DigitAt(Engine::Vector2 position, float screenWidth, float screenHeight);
    void Press(Engine::Vector2 screenPosition);
    const std::string& Word() const { return word; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::string code;
    std::string word; // the last presses, as long as the code
};

} // namespace Morvek::HyperCasual
