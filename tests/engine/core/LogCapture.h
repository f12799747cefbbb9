/*
 * Subscribes to the log on construction and appends what arrives, with its type, to a list that
 * tests count or search, until the destructor unsubscribes.
 */
#pragma once
// Collects log messages while alive, so tests can see what was reported.

#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

class LogCapture {
public:
    LogCapture()
    {
        token = Engine::Log::Subscribe(
            [this](Engine::LogType type, const std::string& m) { entries.emplace_back(type, m); });
    }
    ~LogCapture() { Engine::Log::Unsubscribe(token); }
    // The callback holds this object's address, and a copy would unsubscribe the same token twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::LogType type) const
    {
        int n = 0;
        for (const auto& entry : entries)
            n += entry.first == type ? 1 : 0;
        return n;
    }

    std::vector<std::pair<Engine::LogType, std::string>> entries;

private:
    int token;
};
