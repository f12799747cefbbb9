/*
 * Writes a report in one go, and separately checks a path in advance so that a bad one is known
 * before there is any text to write.
 */
#include "game/autoplay/ReportFile.h"

#include "engine/core/Log.h"

#include <fstream>
#include <unistd.h>

bool WriteReportFile(const std::filesystem::path& path, std::string_view text)
{
    // An existing report is replaced, not appended to.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Most of the text reaches the file only when the stream closes: a full disk fails there.
    out.close();
    // Stream errors stick, so this one test covers a failed open, write or close.
    if (!out) {
        Engine::Log::Error("autoplay: can't write the report " + path.string());
        return false;
    }
    return true;
}

std::optional<std::string> ReportPathProblem(const std::filesystem::path& path)
{
    // With an error code these calls do not throw; a failed query counts as false.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path.string() + " is a folder";
    // A bare name such as "report.json" has no parent, so the current folder is checked.
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(parent, ec)) return "the folder " + parent.string() + " does not exist";
    if (std::filesystem::exists(path, ec)) {
        if (::access(path.c_str(), W_OK) != 0) return path.string() + " is not writable";
    } else if (::access(parent.c_str(), W_OK) != 0) {
        return "the folder " + parent.string() + " is not writable";
    }
    return std::nullopt;
}
