#include "engine/gl/GlApi.h"

#include "engine/core/Log.h"

namespace Engine::Gl {

Api gl;

namespace {
uint32_t generation = 1;
bool loaded = false;
}  // namespace

bool Load(ProcLoader loader)
{
    Api table;
#define SD_GL_LOAD(type, name)                                                                                       \
    table.name = reinterpret_cast<type>(loader("gl" #name));                                                         \
    if (!table.name) {                                                                                                \
        Log::Error("Renderer: OpenGL entry point gl" #name " is missing");                                          \
        return false;                                                                                                 \
    }
    SD_GL_FUNCTIONS(SD_GL_LOAD)
#undef SD_GL_LOAD
    gl = table;
    loaded = true;
    ++generation;
    return true;
}

void Unload()
{
    gl = Api{};
    loaded = false;
    ++generation;
}

bool Loaded() { return loaded; }
uint32_t ContextGeneration() { return generation; }

}  // namespace Engine::Gl
