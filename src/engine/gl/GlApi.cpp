/*
 * Keeps two function tables: driver holds the entry points the loader returned, and gl is the copy
 * that callers use. In gl, the calls that make or delete objects point at wrappers that adjust
 * liveObjects and forward to driver; the rest go straight through. Load fills both tables and
 * Unload clears them, and each bumps the generation so that holders of old objects can tell. The
 * state is plain globals without locks, so these calls belong on one thread.
 */
#include "engine/gl/GlApi.h"

#include "engine/core/Log.h"

namespace Engine::Gl {

Api gl;

namespace {
// Starts at 1, so the 0 held by a ShaderProgram that was never built does not match it.
uint32_t generation = 1;
bool loaded = false;

// The driver's own entry points behind the counting ones installed in gl.
Api driver;
int liveObjects = 0;

// Counts the real names in an array. GL silently ignores 0 when deleting, so {5, 0, 7} changes the
// count by 2, not 3.
int NonZero(GLsizei n, const GLuint* ids)
{
    int count = 0;
    for (GLsizei i = 0; i < n; ++i) count += ids[i] != 0;
    return count;
}

// Gen has to call the driver first, since ids holds no names until the driver has written them.
// The signatures and APIENTRY must match the GL pointer types, because Counting stores these
// functions in the same fields.
#define SD_GL_COUNTED_PAIR(Gen, Delete)                                                                              \
    void APIENTRY Counted##Gen(GLsizei n, GLuint* ids)                                                               \
    {                                                                                                                 \
        driver.Gen(n, ids);                                                                                           \
        liveObjects += NonZero(n, ids);                                                                               \
    }                                                                                                                 \
    void APIENTRY Counted##Delete(GLsizei n, const GLuint* ids)                                                      \
    {                                                                                                                 \
        liveObjects -= NonZero(n, ids);                                                                               \
        driver.Delete(n, ids);                                                                                        \
    }
SD_GL_COUNTED_PAIR(GenTextures, DeleteTextures)
SD_GL_COUNTED_PAIR(GenFramebuffers, DeleteFramebuffers)
SD_GL_COUNTED_PAIR(GenRenderbuffers, DeleteRenderbuffers)
SD_GL_COUNTED_PAIR(GenVertexArrays, DeleteVertexArrays)
SD_GL_COUNTED_PAIR(GenBuffers, DeleteBuffers)
#undef SD_GL_COUNTED_PAIR

GLuint APIENTRY CountedCreateShader(GLenum type)
{
    const GLuint id = driver.CreateShader(type);
    // GL returns 0 when creation fails, so the comparison adds 1 for a real object and 0 for a
    // failure.
    liveObjects += id != 0;
    return id;
}
void APIENTRY CountedDeleteShader(GLuint id)
{
    liveObjects -= id != 0;
    driver.DeleteShader(id);
}
GLuint APIENTRY CountedCreateProgram()
{
    const GLuint id = driver.CreateProgram();
    liveObjects += id != 0;
    return id;
}
void APIENTRY CountedDeleteProgram(GLuint id)
{
    liveObjects -= id != 0;
    driver.DeleteProgram(id);
}

// Every object made and deleted through the table is counted, so long runs can show leaks.
Api Counting(const Api& table)
{
    // Starts from a full copy, so entries without a wrapper keep the driver's own pointer.
    Api counted = table;
#define SD_GL_COUNT(name) counted.name = &Counted##name;
    SD_GL_COUNT(GenTextures) SD_GL_COUNT(DeleteTextures) SD_GL_COUNT(GenFramebuffers) SD_GL_COUNT(DeleteFramebuffers)
    SD_GL_COUNT(GenRenderbuffers) SD_GL_COUNT(DeleteRenderbuffers) SD_GL_COUNT(GenVertexArrays)
    SD_GL_COUNT(DeleteVertexArrays) SD_GL_COUNT(GenBuffers) SD_GL_COUNT(DeleteBuffers) SD_GL_COUNT(CreateShader)
    SD_GL_COUNT(DeleteShader) SD_GL_COUNT(CreateProgram) SD_GL_COUNT(DeleteProgram)
#undef SD_GL_COUNT
    return counted;
}
}  // namespace

bool Load(ProcLoader loader)
{
    // Filled locally first: if a lookup fails, the early return leaves gl, driver and the
    // generation as they were.
    Api table;
#define SD_GL_LOAD(type, name)                                                                                       \
    table.name = reinterpret_cast<type>(loader("gl" #name));                                                         \
    if (!table.name) {                                                                                                \
        Log::Error("Renderer: OpenGL entry point gl" #name " is missing");                                          \
        return false;                                                                                                 \
    }
    SD_GL_FUNCTIONS(SD_GL_LOAD)
#undef SD_GL_LOAD
    driver = table;
    // driver must keep the uncounted table. If it held the wrappers, each would call itself
    // without end.
    gl = Counting(table);
    loaded = true;
    ++generation;
    return true;
}

void Unload()
{
    gl = Api{};
    driver = Api{};
    // Objects of the dead context went with it.
    liveObjects = 0;
    loaded = false;
    ++generation;
}

bool Loaded() { return loaded; }
uint32_t ContextGeneration() { return generation; }
int LiveObjectCount() { return liveObjects; }

}  // namespace Engine::Gl
