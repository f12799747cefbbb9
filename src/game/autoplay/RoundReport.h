#pragma once
// What an autoplay run writes: one record per round.
//     {"rounds": [{"level": 0, "arena": "Arena01", "outcome": "win", "time": 4.2,
//                  "cuts": {"hero": 0, "enemy": 3}, "errors": []}, ...]}

#include <filesystem>
#include <string>
#include <vector>

struct RoundRecord {
    int level = 0;
    std::string arena;
    std::string outcome;  // "win", "defeat" or "draw"
    float time = 0.0f;    // game seconds from the arena's start to the result
    int heroCuts = 0;
    int enemyCuts = 0;
    std::vector<std::string> errors;  // log lines at warning level or above
};

std::string RoundReportJson(const std::vector<RoundRecord>& rounds);
// False (logged) when the file cannot be written.
bool WriteRoundReport(const std::filesystem::path& path, const std::vector<RoundRecord>& rounds);
