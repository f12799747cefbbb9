#include "engine/render/gl/ProgramCache.h"

#include "engine/render/ShaderKeywords.h"

namespace Engine::Gl {

ShaderProgram* ProgramCache::Get(const std::string& name, const std::string& defines, const char* vertex,
                                 const char* fragment)
{
    std::string allDefines = defines + ShaderKeywords::Defines();
    std::string key = name + "\n" + allDefines;
    auto it = programs.find(key);
    if (it == programs.end()) {
        auto program = std::make_unique<ShaderProgram>();
        if (!program->Build(name, allDefines, vertex, fragment)) program.reset();
        it = programs.emplace(key, std::move(program)).first;
    }
    return it->second.get();
}

}  // namespace Engine::Gl
