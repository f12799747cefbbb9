#pragma once
// Private to the platform module: SDL events <-> the engine's input records.

#include "engine/platform/InputEvent.h"

#include <SDL.h>

#include <optional>

namespace Engine {

// Window size in SDL's units and the drawable size in pixels.
struct PixelSpace {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const PixelSpace& space);
std::optional<SDL_Event> ToSdlEvent(const InputEvent& event, const PixelSpace& space, Uint32 windowId);
Key TranslateKey(SDL_Keycode code);
SDL_Keycode ToSdlKey(Key key);

}  // namespace Engine
