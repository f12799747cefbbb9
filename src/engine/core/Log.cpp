/*
 * Sends each message to stderr, if its level is high enough, and then to every subscriber
 * regardless of level. One mutex guards the handler list, the token counter and the print level,
 * and it is held only while these are read or changed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Handler>> handlers;
    int nextToken = 1;
    LogType printLevel = LogType::Log;
};

LogState& State()
{
    static LogState state;
    return state;
}

}  // namespace

const char* Log::Prefix(LogType type)
{
    switch (type) {
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
    default: return "";
    }
}

std::optional<LogType> Log::ParseLevel(std::string_view name)
{
    if (name == "info") return LogType::Log;
    if (name == "warning") return LogType::Warning;
    if (name == "error") return LogType::Error;
    return std::nullopt;
}

void Log::Write(LogType type, std::string_view message)
{
    LogState& s = State();
    std::vector<std::pair<int, Handler>> handlers;
    bool print;
    {
        std::lock_guard lock(s.mutex);
        // Handlers run from this copy with the lock released, so one may log or unsubscribe
        // without deadlock. One removed meanwhile can still get this message.
        handlers = s.handlers;
        print = static_cast<int>(type) >= static_cast<int>(s.printLevel);
    }
    // The length is passed because a string_view need not end in a null character.
    if (print) std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
    std::string text(message);
    for (auto& [token, handler] : handlers) handler(type, text);
}

int Log::Subscribe(Handler handler)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens are not reused, so a stale one cannot remove a later handler.
    int token = s.nextToken++;
    s.handlers.emplace_back(token, std::move(handler));
    return token;
}

void Log::Unsubscribe(int token)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.handlers, [token](const auto& h) { return h.first == token; });
}

void Log::SetPrintLevel(LogType level)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.printLevel = level;
}

}  // namespace Engine
