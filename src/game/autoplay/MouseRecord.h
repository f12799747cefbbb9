#pragma once
// A left-button mouse record at a screen point: what the bots feed the event system's input.

#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"

inline Engine::InputEvent MouseRecord(Engine::EventType type, Engine::Vector2 at)
{
    Engine::InputEvent event;
    event.type = type;
    event.button = 0;
    event.position = at;
    return event;
}
