/*
 * Keeps a sliding window of the latest keypad digits and runs onMatch on a press that makes it
 * equal to the code. Awake passes the configured password to SetPassword, which sizes the window,
 * and Update then feeds Press from the mouse button and from touches that began this frame.
 */
#include "hypercasual/HiddenCommand.h"

#include "engine/core/Application.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/events/BaseInput.h"

#include <algorithm>
#include <cmath>

namespace Morvek::HyperCasual {

void HiddenCommand::DescribeFields(Engine::FieldBuilder<HiddenCommand>& f)
{
    f.Field("password", &HiddenCommand::password);
}

void HiddenCommand::Awake() { SetPassword(password); }

void HiddenCommand::SetPassword(std::string value)
{
    password = std::move(value);
    // Spaces never come from the keypad: an empty code can not be entered.
    code = password.empty() ? std::string(9, ' ') : password;
    // Blanks fill the window, so a code without spaces matches only after as many presses as it
    // has digits.
    word.assign(code.size(), ' ');
}

char HiddenCommand::DigitAt(Engine::Vector2 position, float screenWidth, float screenHeight)
{
    // The clamp keeps a press on the far edge, where the product is 3, in the last cell. On a 1080
    // x 1920 screen, (700, 100) gives column 1 and row 0, so '2'.
    const auto cell = [](float at, float size) {
        return std::clamp(static_cast<int>(std::floor(3.0f * at / std::max(size, 1.0f))), 0, 2);
    };
    return static_cast<char>('1' + cell(position.x, screenWidth) + 3 * cell(position.y, screenHeight));
}

void HiddenCommand::Press(Engine::Vector2 screenPosition)
{
    word.erase(0, 1);
    word.push_back(DigitAt(screenPosition, static_cast<float>(Engine::Application::screenWidth()),
                           static_cast<float>(Engine::Application::screenHeight())));
    // The window is not cleared on a match: with code 111, a fourth press of 1 matches again.
    if (word == code && onMatch) onMatch();
}

void HiddenCommand::Update()
{
    const Engine::UI::BaseInput& input = Engine::UI::BaseInput::Shared();
    if (input.GetMouseButtonDown(0)) Press(input.mousePosition());
    for (int i = 0; i < input.touchCount(); ++i) {
        if (input.GetTouch(i).began) Press(input.GetTouch(i).position);
    }
}

} // namespace Morvek::HyperCasual
