#pragma once
// The whole log of a run in a file, whatever the terminal shows. Each run starts a new file and
// moves the earlier ones aside (NAME.1 is the previous run, up to NAME.<keep>); a file that grows
// past its size limit is moved aside the same way, so a flood of lines cannot fill the disk.

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace Engine {

class LogFile {
public:
    struct Limits {
        int keep = 3;                       // earlier files kept beside the current one
        std::uintmax_t maxBytes = 8u << 20; // a file this long is moved aside
    };

    // Subscribes to the log at once. A file that cannot be opened is reported and skipped.
    explicit LogFile(std::filesystem::path file, Limits limits);
    explicit LogFile(std::filesystem::path file) : LogFile(std::move(file), Limits{}) {}
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const;

private:
    void Write(LogType type, const std::string& message);
    bool Open(); // moves the files aside and starts a new one
    std::filesystem::path Aside(int index) const;

    const std::filesystem::path file;
    const Limits limits;
    mutable std::mutex mutex;
    std::FILE* out = nullptr;
    std::uintmax_t written = 0;
    int token = 0;
};

} // namespace Engine
