#pragma once
// Private to the render module: built-in programs compiled on first use, one per global
// keyword set, so switching keywords costs a compile once and nothing after.

#include "engine/render/gl/ShaderProgram.h"

#include <map>
#include <memory>
#include <string>

namespace Engine::Gl {

class ProgramCache {
public:
    // Null when the program does not build (already logged; not retried).
    ShaderProgram* Get(const std::string& name, const std::string& defines, const char* vertex, const char* fragment);

private:
    std::map<std::string, std::unique_ptr<ShaderProgram>> programs;
};

}  // namespace Engine::Gl
