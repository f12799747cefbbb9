/*
 * Finds a program by name, pass defines and global keywords, building it on first request and
 * rereading the keywords only when their generation moves. The shader sources are not part of the
 * key, so a name must stand for one pair of sources.
 */
#include "engine/render/gl/ProgramCache.h"

#include "engine/render/ShaderKeywords.h"

namespace Engine::Gl {

ShaderProgram* ProgramCache::Get(std::string_view name, std::string_view defines, const char* vertex,
                                 const char* fragment)
{
    if (!keywordsRead || keywordGeneration != ShaderKeywords::Generation()) {
        keywordDefines = ShaderKeywords::Defines();
        keywordGeneration = ShaderKeywords::Generation();
        keywordsRead = true;
    }
    key.assign(name).append("\n").append(defines).append(keywordDefines);
    auto it = programs.find(key);
    if (it == programs.end()) {
        auto program = std::make_unique<ShaderProgram>();
        const std::string allDefines = std::string(defines) + keywordDefines;
        // The null is stored too, which stops a rebuild every frame.
        if (!program->Build(name, allDefines, vertex, fragment)) program.reset();
        it = programs.emplace(key, std::move(program)).first;
    }
    return it->second.get();
}

}  // namespace Engine::Gl
