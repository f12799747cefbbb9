#pragma once
// Private to the platform module: the controller handles behind Gamepads.

#include "engine/platform/InputEvent.h"

#include <SDL.h>

#include <optional>

namespace Engine::GamepadDevices {

// Starts SDL's controller support; a machine without it runs on without pads.
void Start();
void Stop();
// Plugging in and pulling out: opens or closes the controller and reports it. Other events: none.
std::optional<InputEvent> HandleDeviceEvent(const SDL_Event& event);

}  // namespace Engine::GamepadDevices
