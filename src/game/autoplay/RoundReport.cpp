/*
 * Takes counts of live objects and memory, and turns the round records into JSON text that goes to
 * the report file. LiveCounts::Now reads the engine's counters at the moment of the call; the JSON
 * functions only format what the records already hold.
 */
#include "game/autoplay/RoundReport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/JsonRecord.h"
#include "engine/physics/scene/Physics.h"
#include "engine/render/GpuObjects.h"
#include "engine/scene/SceneObject.h"
#include "game/autoplay/ReportFile.h"

#include <fstream>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace {

// The second number in statm is the resident size in pages. With 4096-byte pages each counts 4 KB,
// so 8500 pages give 34000. If the file cannot be read the result is 0.
long ResidentKb()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

// The values are matched to the fields by position, so a field added or moved in LiveCounts needs
// the same change here.
LiveCounts LiveCounts::Now()
{
    const Engine::PhysicsWorld& world = Engine::Physics::World();
    return {Engine::SceneObject::LiveCount(), world.BodyCount(),      world.JointCount(),
            Engine::LiveGpuObjectCount(),     Engine::AudioSource::LiveCount(), ResidentKb()};
}

std::string RoundReportJson(const std::vector<RoundRecord>& rounds)
{
    // The ordered type keeps keys as inserted instead of sorting them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RoundRecord& r : rounds) {
        nlohmann::ordered_json round = {{"level", r.level},
                        {"arena", r.arena},
                        {"outcome", r.outcome},
                        {"time", r.time},
                        {"cuts", {{"hero", r.heroCuts}, {"enemy", r.enemyCuts}}},
                        {"errors", r.errors},
                        {"analytics", r.analytics},
                        {"equipped", {{"sword", r.sword}, {"blade", r.blade}}},
                        {"unlocked", r.unlocked},
                        {"live",
                         {{"objects", r.live.objects},
                          {"bodies", r.live.bodies},
                          {"joints", r.live.joints},
                          {"gpuObjects", r.live.gpuObjects},
                          {"audioSources", r.live.audioSources},
                          {"residentKb", r.live.residentKb}}}};
        // Without an interstitial the key is left out altogether, not written as null.
        if (r.interstitial)
            round["interstitial"] = {{"placement", r.interstitial->placement}, {"after", r.interstitial->after}};
        list.push_back(std::move(round));
    }
    return Engine::Json::Dump(nlohmann::ordered_json{{"rounds", std::move(list)}}, 2);
}

// Each call writes the whole list over the earlier file, so pass all rounds so far.
bool WriteRoundReport(const std::filesystem::path& path, const std::vector<RoundRecord>& rounds)
{
    return WriteReportFile(path, RoundReportJson(rounds));
}
