#pragma once
// The engine log: four levels, printed to stderr, and a subscription for whoever
// needs to see every message (the app service reports exceptions, the bot collects warnings).

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    using Handler = std::function<void(LogType type, const std::string& message)>;

    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Exception(std::string_view message) { Write(LogType::Exception, message); }
    static void Write(LogType type, std::string_view message);

    // Handlers run on the calling thread, in subscription order. Returns a token for Unsubscribe.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int token);

    // Messages below this level are not printed (they still reach subscribers). Default: Log.
    static void SetPrintLevel(LogType level);
    // "info", "warning" or "error" (the names the command line takes); nothing for other text.
    static std::optional<LogType> ParseLevel(std::string_view name);
    // What a printed line starts with: "" for plain messages, "warning: " and so on.
    static const char* Prefix(LogType type);
};

}  // namespace Engine
