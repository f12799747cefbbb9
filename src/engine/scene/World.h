#pragma once
// The game world is process-wide: scenes and their objects, routines, component lists, the
// clock, the global random generator, and what other modules keep beside them (the physics
// scene, cached resources, input, each runtime's step accumulator). Reset puts all of it back
// to a fresh start at once, so that a test or a replay that starts from the same seed and gets
// the same input plays the same game.

#include <cstdint>
#include <functional>

namespace Engine {

class World {
public:
    // Scenes, objects (and the components they own, sound included), routines and component
    // lists go first; then every module's reset step runs, in the order they were added; then the
    // clock restarts and the global random generator is seeded.
    static void Reset(uint32_t seed);

    // A module adds its step when it first makes the state the step resets; the id removes it.
    static int AddResetStep(std::function<void()> step);
    static void RemoveResetStep(int id);
};

} // namespace Engine
