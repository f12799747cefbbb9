#pragma once
// Game controllers: opened when plugged in (SDL reports those present at start the same way),
// closed when pulled out. Their sticks, triggers and buttons arrive as pad input records from the
// window's event poll.

namespace Engine::Gamepads {

int Connected();
// Rumbles every connected controller (strengths 0..1); false when none could.
bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

}  // namespace Engine::Gamepads
