#include "engine/core/DurableFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine::DurableFile {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(std::string_view what, const fs::path& path)
{
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Only our own files belong at these names; anything else there (left by hand, or by a tool)
// would fail every save. It is moved aside, not deleted: whatever it holds is not ours to lose.
// Directories always; other kinds too when notOnlyFolders.
void ClearWay(const fs::path& path, bool notOnlyFolders)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status)) return;
    const bool folder = fs::is_directory(status);
    if (!folder && !notOnlyFolders) return;
    fs::path aside;
    for (int n = 1; n < 1000; ++n) {
        aside = path.string() + ".moved-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(path, aside, ec);
    Log::Warning(fmt::format("{} was a {} in the way of saving; {}", path.string(), folder ? "folder" : "link or device",
                             ec ? "it could not be moved aside: " + ec.message() : "moved to " + aside.string()));
}

bool SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

std::optional<std::string> Read(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Replace(const fs::path& file, std::string_view contents, const fs::path* backup, std::string& error)
{
    const fs::path temp = fs::path(file).concat(".tmp");
    ClearWay(temp, true);
    ClearWay(file, false);
    if (backup) ClearWay(*backup, false);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", temp);
        return false;
    }
    // The data must be on disk before the rename makes it the file, or a power cut could
    // leave a renamed but empty file.
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!written) error = ErrnoText("cannot write", temp);
    if (::close(fd) != 0 && written) error = ErrnoText("cannot close", temp);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return false;
    }
    if (backup && ::rename(file.c_str(), backup->c_str()) != 0 && errno != ENOENT) {
        error = ErrnoText("cannot keep backup", *backup);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = ErrnoText("cannot rename over", file);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is in place; only its durability across a power cut is in doubt.
    if (!SyncFolder(file.parent_path())) Log::Warning(ErrnoText("cannot flush the folder of", file));
    return true;
}

bool Adopt(const fs::path& from, const fs::path& to, std::string& error)
{
    ClearWay(to, false);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = ErrnoText("cannot rename to", to);
        return false;
    }
    if (!SyncFolder(to.parent_path())) Log::Warning(ErrnoText("cannot flush the folder of", to));
    return true;
}

} // namespace Engine::DurableFile
