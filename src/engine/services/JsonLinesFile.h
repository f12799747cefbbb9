#pragma once
// A report file of one JSON object per line. Each line goes to the kernel in one append as it is
// written (no buffering in the process), so a crash of the game never loses a line reported
// as written.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Engine::Services {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Creates the folder and opens the file for appending; false, with the reason in error, when it
    // cannot. Touches nothing but the file (it may run on a worker).
    bool Open(std::string& error);
    // False (logged once) when the file is not open or the line did not get written whole.
    bool Append(const nlohmann::ordered_json& line);
    const std::filesystem::path& Path() const { return file; }

private:
    std::filesystem::path file;
    int fd = -1;
    bool failureLogged = false;
};

} // namespace Engine::Services
