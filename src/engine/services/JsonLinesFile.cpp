/*
 * Appends JSON records to one file, a line each, through POSIX descriptor calls. Open has to
 * succeed before Append can write: until then fd is -1 and Append returns false. The descriptor
 * then stays open until the destructor closes it.
 */
#include "engine/services/JsonLinesFile.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine::Services {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : file(std::move(file)) {}

JsonLinesFile::~JsonLinesFile()
{
    if (fd >= 0) close(fd);
}

bool JsonLinesFile::Open(std::string& error)
{
    if (fd >= 0) return true;
    // A failure here is not reported by itself: without the folder, open fails too and its errno
    // goes into the message.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error =
            fmt::format("{}: cannot open for appending ({})", file.string(), std::generic_category().message(errno));
        return false;
    }
    return true;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line)
{
    const std::string text = Json::Dump(line) + "\n";
    size_t written = 0;
    // write may take only part of the text, so each round resumes at the first unwritten byte.
    while (fd >= 0 && written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    if (written == text.size()) return true;
    if (!failureLogged) {
        failureLogged = true;
        Log::Error(
            fmt::format("{}: a line was not written ({})", file.string(), fd < 0 ? "not open" : std::strerror(errno)));
    }
    return false;
}

} // namespace Engine::Services
