/*
 * Subscribes a callback to the engine log that appends each message's type and text to a list for
 * tests to check.
 */
#pragma once
// Collects what the engine log receives while it lives.

#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

class LogCapture {
public:
    LogCapture()
    {
        token = Engine::Log::Subscribe([this](Engine::LogType type, const std::string& text) {
            messages.emplace_back(type, text);
        });
    }
    ~LogCapture() { Engine::Log::Unsubscribe(token); }
    // The callback holds this, and a copy would unsubscribe the same token again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<Engine::LogType, std::string>> messages;

private:
    int token;
};
