#pragma once
// The whole log of a run in a file, whatever the terminal shows. Each run starts a new file and
// moves the earlier ones aside (NAME.1 is the previous run, up to NAME.<keep>); a file that grows
// past its size limit is moved aside the same way, so a flood of lines cannot fill the disk.

#include "engine/core/Log.h"

#include <cstdint>
#include <filesystem>
#include <memory>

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
    // Shared with the log's handler: a message logged on another thread while the file closes
    // still finds it, closed.
    struct Sink;
    std::shared_ptr<Sink> sink;
    int token = 0;
};

} // namespace Engine
