#include "game/autoplay/RoundReport.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

std::string RoundReportJson(const std::vector<RoundRecord>& rounds)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RoundRecord& r : rounds) {
        list.push_back({{"level", r.level},
                        {"arena", r.arena},
                        {"outcome", r.outcome},
                        {"time", r.time},
                        {"cuts", {{"hero", r.heroCuts}, {"enemy", r.enemyCuts}}},
                        {"errors", r.errors}});
    }
    return Engine::Json::Dump(nlohmann::ordered_json{{"rounds", std::move(list)}}, 2);
}

bool WriteRoundReport(const std::filesystem::path& path, const std::vector<RoundRecord>& rounds)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << RoundReportJson(rounds) << '\n';
    // Most of the text reaches the file only when the stream closes: a full disk fails there.
    out.close();
    if (!out) {
        Engine::Log::Error("autoplay: can't write the report " + path.string());
        return false;
    }
    return true;
}
