#pragma once
// What an autoplay run writes: one record per round.
//     {"rounds": [{"level": 0, "arena": "Arena01", "outcome": "win", "time": 4.2,
//                  "cuts": {"hero": 0, "enemy": 3}, "errors": [], "analytics": ["level_start", "level_end"],
//                  "equipped": {"sword": "DefaultSword", "blade": "BlueBlade"}, "unlocked": ["Katana"],
//                  "live": {"objects": 812, "bodies": 40, "joints": 30, "gpuObjects": 0, "audioSources": 9,
//                           "residentKb": 34000},
//                  "interstitial": {"placement": "intr_20", "after": 21.4}}, ...]}
// "live" is what exists as the round ends: flat from round to round, or something leaks.
// "interstitial", only when one was shown after the round: its placement and the seconds of play
// since the previous one (the pacing timer as it showed).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LiveCounts {
    int objects = 0;  // scene objects, prefab templates included
    int bodies = 0;
    int joints = 0;
    int gpuObjects = 0;
    int audioSources = 0;
    long residentKb = 0;  // the process's memory in use

    static LiveCounts Now();
};

struct InterstitialShown {
    std::string placement;
    float after = 0.0f;
};

struct RoundRecord {
    int level = 0;
    std::string arena;
    std::string outcome;  // "win", "defeat" or "draw"
    float time = 0.0f;    // game seconds from the arena's start to the result
    int heroCuts = 0;
    int enemyCuts = 0;
    std::vector<std::string> errors;  // log lines at warning level or above
    // The analytics events sent from the round's level start to its end or fail report, in order.
    std::vector<std::string> analytics;
    std::string sword;                 // what the hero fought with
    std::string blade;
    std::vector<std::string> unlocked;  // swords, blades and helmets the round's reward unlocked
    LiveCounts live;
    std::optional<InterstitialShown> interstitial;
};

std::string RoundReportJson(const std::vector<RoundRecord>& rounds);
// False (logged) when the file cannot be written.
bool WriteRoundReport(const std::filesystem::path& path, const std::vector<RoundRecord>& rounds);
