/*
 * Returns process-wide state to a fresh start by clearing the scene graph and then running the
 * registered steps. The clock and the random generator come last, so random numbers drawn by a
 * step don't shift the seeded sequence.
 */
#include "engine/scene/World.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneGraph.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct Step {
    int id;
    std::function<void()> run;
};

struct Steps {
    std::vector<Step> list;
    int nextId = 1;
};

Steps& steps()
{
    static Steps s;
    return s;
}

} // namespace

void World::Reset(uint32_t seed)
{
    SceneGraph::Reset();
    // By id: a step may add or remove steps (a runtime made or dropped by what it resets).
    std::vector<int> ids;
    for (const Step& step : steps().list)
        ids.push_back(step.id);
    for (int id : ids) {
        auto& list = steps().list;
        auto it = std::find_if(list.begin(), list.end(), [id](const Step& s) { return s.id == id; });
        // Removed by an earlier step. Steps added during the reset are not in ids and wait for the
        // next one.
        if (it == list.end()) continue;
        // Runs a copy, since the step may change the list and so destroy or move the stored
        // function.
        std::function<void()> run = it->run;
        run();
    }
    Time::Reset();
    Random::InitState(seed);
}

int World::AddResetStep(std::function<void()> step)
{
    Steps& s = steps();
    s.list.push_back({s.nextId, std::move(step)});
    return s.nextId++;
}

void World::RemoveResetStep(int id)
{
    std::erase_if(steps().list, [id](const Step& s) { return s.id == id; });
}

} // namespace Engine
