#pragma once
// Whole-file reads and crash-safe replacement: after a crash or kill at any moment, the file
// holds either its old or its new contents, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::DurableFile {

// The whole file, or nothing when it cannot be opened or read (errno tells why).
std::optional<std::string> Read(const std::filesystem::path& file);

// Writes contents to a temporary file beside file ("<file>.tmp"), flushes it to disk, then
// renames it over file and flushes the folder. When backup is given, the current file first
// becomes backup (a rename, so one of the two always exists). A directory or link in the way of
// the temporary file, or a directory at file or backup, is removed with a warning rather than
// blocking every save. Returns false, with the reason in error, when the new contents did not get
// in place; the old file is then untouched.
bool Replace(const std::filesystem::path& file, std::string_view contents, const std::filesystem::path* backup,
             std::string& error);

// Renames a complete file (already flushed) to its place and flushes the folder.
bool Adopt(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

} // namespace Engine::DurableFile
