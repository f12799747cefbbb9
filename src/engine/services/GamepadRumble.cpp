#include "engine/services/GamepadRumble.h"

#include "engine/platform/Gamepads.h"

namespace Engine::Services {

bool GamepadRumble::HasVibrator() const { return Gamepads::Connected() > 0; }

std::optional<std::string> GamepadRumble::Vibrate(int milliseconds)
{
    // Both motors at full: the weak buzz is short rather than soft, as on a phone.
    if (Gamepads::Rumble(1.0f, 1.0f, milliseconds)) return std::nullopt;
    return "no connected controller could rumble";
}

} // namespace Engine::Services
