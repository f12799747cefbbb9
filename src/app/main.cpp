#include "app/CommandLine.h"
#include "app/GameLoop.h"

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    CommandLine cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        std::fprintf(stderr, "stroke-duel: %s\n%s", cl.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("stroke-duel %s\n", SD_VERSION);
        return 0;
    }
    if (cl.dataDir) Engine::Paths::SetDataDir(*cl.dataDir);
    if (cl.seed) Engine::Random::InitState(*cl.seed);

    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Main"));
    Engine::Runtime runtime;
    GameLoop loop(runtime);
    LoopLimits limits{cl.frames, cl.seconds};
    if (!limits.frames && !limits.seconds && cl.headless) limits.frames = 300;
    LoopSummary s = loop.RunHeadless(limits);
    std::printf("frames: %lld fixed_steps: %lld wall_ms: %.0f\n", static_cast<long long>(s.frames),
                static_cast<long long>(s.fixedSteps), s.wallMs);
    Engine::SceneManager::Reset();
    return 0;
}
