#pragma once
// Closes what the app puts over the game between rounds, as a patient player would: a full-screen
// ad once its close control is offered (a rewarded ad only once it has granted its reward), the
// app's NEXT button when an ad never reported its close, and the review prompt with "not now". Each control is tapped through the same input path as the
// bot's strokes, a moment after it appeared.

#include "engine/platform/InputEvent.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <optional>

namespace Engine {
class Runtime;
}
namespace Morvek::HyperCasual {
class SystemService;
}

class OverlayCloser {
public:
    // How long the player looks at a control before tapping it.
    static constexpr float kReactionSeconds = 0.5f;

    std::optional<Engine::InputEvent> NextEvent();
    // Feeds NextEvent in the runtime's platform phase; returns the hook id. Must outlive the hook.
    int FeedEachFrame(Engine::Runtime& runtime);
    int Taps() const { return taps; }

private:
    Engine::Handle<Morvek::HyperCasual::SystemService> service;
    Engine::Handle<Engine::SceneObject> target;
    float seenFor = 0.0f;
    bool pressed = false;
    int taps = 0;
};
