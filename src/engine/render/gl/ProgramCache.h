#pragma once
// Private to the render module: built-in programs compiled on first use, one per global
// keyword set, so switching keywords costs a compile once and nothing after.

#include "engine/gl/ShaderProgram.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Gl {

class ProgramCache {
public:
    // Null when the program does not build (already logged; not retried).
    // Allocates nothing once the program exists (called for every pass of every frame).
    ShaderProgram* Get(std::string_view name, std::string_view defines, const char* vertex, const char* fragment);

private:
    std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> programs;
    std::string keywordDefines;
    uint32_t keywordGeneration = 0;
    bool keywordsRead = false;
    std::string key;  // reused
};

}  // namespace Engine::Gl
