/*
 * Copies log messages into a file, a time-stamped line for each. The constructor opens the file
 * through Sink::Open and then subscribes a handler that calls Sink::Write; the destructor
 * unsubscribes before it closes. The handler holds its own shared pointer to the Sink, so the Sink
 * outlives a LogFile destroyed during a call. The Sink's mutex guards the open file and its byte
 * count, which Write uses to decide when to call Open again.
 */
#include "engine/core/LogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

struct LogFile::Sink {
    Sink(fs::path f, Limits l) : file(std::move(f)), limits(l) {}

    // Appends to the whole name without a separator of its own: "run.log" with index 2 gives
    // "run.log.2".
    fs::path Aside(int index) const { return fs::path(file).concat(fmt::format(".{}", index)); }
    bool Open(); // moves the files aside and starts a new one; call with the mutex held
    void Close();
    void Write(LogType type, const std::string& message);

    const fs::path file;
    const Limits limits;
    std::mutex mutex;
    std::FILE* out = nullptr;
    std::uintmax_t written = 0;
};

LogFile::LogFile(fs::path path, Limits limits) : sink(std::make_shared<Sink>(std::move(path), limits))
{
    bool opened;
    {
        std::lock_guard lock(sink->mutex);
        opened = sink->Open();
    }
    // Said after the lock: the warning goes through the log, and so to Write.
    if (!opened) Log::Warning("LogFile : can't write the log to " + sink->file.string());
    token = Log::Subscribe([s = sink](LogType type, const std::string& message) { s->Write(type, message); });
}

LogFile::~LogFile()
{
    Log::Unsubscribe(token);
    sink->Close();
}

bool LogFile::IsOpen() const
{
    std::lock_guard lock(sink->mutex);
    return sink->out != nullptr;
}

bool LogFile::Sink::Open()
{
    if (out) std::fclose(out);
    out = nullptr;
    written = 0;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The oldest goes first, then the rest move up from the highest number, so no rename lands on
    // a file still to be moved. With keep = 3: .3 is removed, .2 becomes .3, .1 becomes .2, the
    // current file becomes .1. Errors are dropped because gaps are normal in early runs. With keep
    // = 0 nothing is set aside and "w" truncates the file.
    fs::remove(Aside(limits.keep), ec);
    for (int i = limits.keep - 1; i >= 1; --i)
        fs::rename(Aside(i), Aside(i + 1), ec);
    if (limits.keep > 0) fs::rename(file, Aside(1), ec);
    out = std::fopen(file.c_str(), "w");
    return out != nullptr;
}

void LogFile::Sink::Close()
{
    std::lock_guard lock(mutex);
    if (out) std::fclose(out);
    out = nullptr;
}

void LogFile::Sink::Write(LogType type, const std::string& message)
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The part of the second that strftime cannot print: 1234567 ms since the epoch gives 567.
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);

    std::lock_guard lock(mutex);
    // Out is null after Close or a failed Open; the message is then dropped.
    if (!out) return;
    // The message as bytes: a quoted damaged file may hold anything, a NUL included.
    const int head = std::fprintf(out, "%s.%03d %s", stamp, millis, Log::Prefix(type));
    std::fwrite(message.data(), 1, message.size(), out);
    std::fputc('\n', out);
    // Hands the line to the system at once, so it survives a crash of the process.
    std::fflush(out);
    written += (head > 0 ? static_cast<std::uintmax_t>(head) : 0u) + message.size() + 1;
    // Tested after the write, so a file may pass the limit by part of its last line. Open expects
    // the mutex held, as it is here; locking again would deadlock.
    if (written >= limits.maxBytes) Open();
}

} // namespace Engine
