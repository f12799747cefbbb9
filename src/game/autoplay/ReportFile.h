#pragma once
// The files a bot run writes for people to read (the round records, the balance page).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes text to path whole; false (logged, naming the report) when it did not all get there.
bool WriteReportFile(const std::filesystem::path& path, std::string_view text);
// Why a report could not be written at path, before a long run is spent on it: a folder at the
// path, a parent folder that is missing or not writable, a file there that is not writable.
std::optional<std::string> ReportPathProblem(const std::filesystem::path& path);
