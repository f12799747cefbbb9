/*
 * Keeps the list of open SDL controllers and turns plugging and unplugging into pad records. Start
 * brings up SDL's controller support, device events then add and remove list entries, and Stop
 * closes what is left. Rumble and Connected work on that list alone, so without support they find
 * no pads.
 */
#include "engine/platform/Gamepads.h"

#include "engine/core/Log.h"
#include "engine/platform/GamepadDevices.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct OpenPad {
    // SDL's instance id, which stays with a controller while it is plugged in and also marks its
    // input events.
    SDL_JoystickID id;
    SDL_GameController* controller;
};

std::vector<OpenPad>& Pads()
{
    static std::vector<OpenPad> pads;
    return pads;
}

// Pairs each successful init with one quit; after a failed Start it stays false, so a later call
// tries again.
bool started = false;

// Clamped before the cast, as an out-of-range float has no defined integer result; 0.5 gives
// 32767.
Uint16 Strength(float s) { return static_cast<Uint16>(std::clamp(s, 0.0f, 1.0f) * 65535.0f); }

InputEvent PadRecord(EventType type, SDL_JoystickID id)
{
    InputEvent e;
    e.type = type;
    e.padId = id;
    return e;
}

}  // namespace

void GamepadDevices::Start()
{
    if (started) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(fmt::format("Gamepads: no controller support: {}", SDL_GetError()));
        return;
    }
    started = true;
}

void GamepadDevices::Stop()
{
    if (!started) return;
    // Controllers are closed while the subsystem that owns them is still running.
    for (const OpenPad& p : Pads()) SDL_GameControllerClose(p.controller);
    Pads().clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

std::optional<InputEvent> GamepadDevices::HandleDeviceEvent(const SDL_Event& ev)
{
    if (ev.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device SDL passes a device index, not an instance id, so the id is looked
        // up after opening.
        SDL_GameController* controller = SDL_GameControllerOpen(ev.cdevice.which);
        if (!controller) {
            Log::Warning(fmt::format("Gamepads: cannot open controller {}: {}", ev.cdevice.which, SDL_GetError()));
            return std::nullopt;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        auto& pads = Pads();
        if (std::any_of(pads.begin(), pads.end(), [&](const OpenPad& p) { return p.id == id; })) {
            SDL_GameControllerClose(controller);  // already open: SDL counts references
            return std::nullopt;
        }
        pads.push_back({id, controller});
        const char* name = SDL_GameControllerName(controller);
        Log::Info(fmt::format("Gamepads: connected {}", name ? name : "a controller"));
        return PadRecord(EventType::PadAdded, id);
    }
    if (ev.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto& pads = Pads();
        // For a removed device the same field holds the instance id and can be compared directly.
        auto it = std::find_if(pads.begin(), pads.end(), [&](const OpenPad& p) { return p.id == ev.cdevice.which; });
        // A pad that was never opened is not reported as removed either.
        if (it == pads.end()) return std::nullopt;
        SDL_GameControllerClose(it->controller);
        pads.erase(it);
        Log::Info("Gamepads: a controller was disconnected");
        return PadRecord(EventType::PadRemoved, ev.cdevice.which);
    }
    return std::nullopt;
}

int Gamepads::Connected() { return static_cast<int>(Pads().size()); }

bool Gamepads::Rumble(float lowFrequency, float highFrequency, int milliseconds)
{
    bool any = false;
    for (const OpenPad& p : Pads()) {
        // SDL returns 0 on success, and one success is enough for true. A negative duration counts
        // as 0.
        if (SDL_GameControllerRumble(p.controller, Strength(lowFrequency), Strength(highFrequency),
                                     static_cast<Uint32>(std::max(milliseconds, 0))) == 0)
            any = true;
    }
    return any;
}

}  // namespace Engine
