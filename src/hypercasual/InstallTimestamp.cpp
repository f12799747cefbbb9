// When this installation began: the creation time of the oldest of the app's folders.

#include "hypercasual/SystemService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <time.h>

namespace Morvek::HyperCasual {

// Returns microseconds since the Unix epoch, or 0 when the path is missing, is no directory or has
// no usable creation time. GetInstallTimestamp relies on 0 meaning "no answer".
int64_t SystemService::GetDirectoryCreateTimestamp(const std::string& path)
{
    Engine::Log::Info("GetDirectoryCreateTimestamp : " + path);
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_TYPE, &info) != 0) {
        // A folder that does not exist is an ordinary outcome and passes quietly; other errors are
        // logged, yet also give 0.
        if (errno != ENOENT && errno != ENOTDIR)
            Engine::Log::Exception(path + ": " + std::generic_category().message(errno));
        return 0;
    }
    if (!S_ISDIR(info.stx_mode)) return 0;
    // Some file systems report the field but leave it at zero.
    if (!(info.stx_mask & STATX_BTIME) || info.stx_btime.tv_sec <= 0) {
        Engine::Log::Info("\t" + path + ": the file system keeps no creation time");
        return 0;
    }
    const int64_t seconds = info.stx_btime.tv_sec;
    const time_t created = static_cast<time_t>(seconds);
    std::tm utc{};
    gmtime_r(&created, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    // Fractions of a second are dropped: 1700000000 s becomes 1700000000000000. The UTC text above
    // serves the log only.
    const int64_t value = seconds * 1000000;
    Engine::Log::Info(fmt::format("\t{} -> {}", text, value));
    return value;
}

int64_t SystemService::GetInstallTimestamp()
{
    const std::filesystem::path& data = Engine::Application::persistentDataPath();
    const std::filesystem::path& streaming = Engine::Application::streamingAssetsPath();
    int64_t oldest = 0;
    for (const std::filesystem::path& dir : {data.parent_path(), streaming.parent_path(), data, streaming}) {
        const int64_t value = GetDirectoryCreateTimestamp(dir.string());
        // Zeros must be skipped, or a folder without an answer would win as the oldest. Answers of
        // 0, 500, 300 and 0 give 300.
        if (value != 0 && (oldest == 0 || value < oldest)) oldest = value;
    }
    // With no answer at all, the result is later than any real time instead of looking like 1970.
    return oldest != 0 ? oldest : std::numeric_limits<int64_t>::max();
}

} // namespace Morvek::HyperCasual
