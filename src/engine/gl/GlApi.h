/*
 * Names each OpenGL function once, in a macro list, and builds the table of function pointers from
 * it; Load in GlApi.cpp walks the same list to look the functions up, so the two cannot drift
 * apart. Callers draw through gl, which is usable only after Load has returned true and until
 * Unload. Code that keeps GPU objects stores ContextGeneration() when it makes them and compares
 * it before deleting, as ShaderProgram does, because a new context may hand out the same names for
 * other objects.
 */
#pragma once
// The OpenGL 3.3 core function table, filled from the platform's proc-address lookup (works on
// GLX and on EGL, unlike GLEW). The GL layer is linked privately by the modules that draw (the
// renderer, the UI pass), so GL types stay out of every other module's sight.

#include <GL/glcorearb.h>

#include <cstdint>

namespace Engine::Gl {

// X is a macro that receives a pointer type and a function name without its gl prefix. For
// X(PFNGLCLEARPROC, Clear), Api gets a field named Clear and Load asks the loader for "glClear",
// so the name must match GL's spelling exactly. Every entry is mandatory: one that the loader
// cannot find makes Load fail, so an optional extension does not belong here. A new function that
// makes or deletes objects also needs a wrapper and a line in Counting, or LiveObjectCount will
// miss it. No // comment fits between entries, since the trailing backslash would pull the
// following lines into it.
#define SD_GL_FUNCTIONS(X)                                                                                            \
    X(PFNGLGETERRORPROC, GetError)                                                                                    \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                              \
    X(PFNGLGETSTRINGPROC, GetString)                                                                                  \
    X(PFNGLENABLEPROC, Enable)                                                                                        \
    X(PFNGLDISABLEPROC, Disable)                                                                                      \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                                    \
    X(PFNGLSCISSORPROC, Scissor)                                                                                      \
    X(PFNGLCLEARPROC, Clear)                                                                                          \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                                \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                                                                                \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                                                  \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                                  \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                                  \
    X(PFNGLCULLFACEPROC, CullFace)                                                                                    \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                                  \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                                  \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                                                          \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                              \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                                \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                                \
    X(PFNGLDRAWBUFFERPROC, DrawBuffer)                                                                                \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                            \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                                \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                              \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                        \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                              \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                          \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                          \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                      \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                      \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                            \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                                      \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                        \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                                      \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                                    \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                              \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                                    \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                                        \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                      \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                                \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                      \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                          \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                              \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                      \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                            \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                            \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                          \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                              \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                    \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                            \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                          \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                            \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                              \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                            \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                  \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                          \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                  \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                                  \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                                  \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                                  \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                                  \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                                \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)

// A plain set of function pointers that owns nothing, so it can be copied freely: Load assigns one
// table to driver and a changed copy to gl. The pointers are only meaningful for the context they
// were looked up for. Calls are written gl.Clear(...), and nothing checks for null on the way, so
// a call through an empty table is undefined behaviour.
struct Api {
// Turns the Clear entry into "PFNGLCLEARPROC Clear = nullptr;". The null default is what lets
// Unload empty a table by assigning Api{}.
#define SD_GL_DECLARE(type, name) type name = nullptr;
    // Field order follows the list, and Load looks the functions up in that same order, so the
    // order also decides which missing one gets logged.
    SD_GL_FUNCTIONS(SD_GL_DECLARE)
#undef SD_GL_DECLARE
};

// The table of the current context. Filled by Load, emptied by Unload.
extern Api gl;

using ProcLoader = void* (*)(const char* name);
// Logs the first missing entry point and leaves the table empty when one is missing.
bool Load(ProcLoader loader);
// Nulls the table, sets the live count to 0 and bumps the generation. It makes no GL call and
// deletes no GPU object, so it does not need the context to be current. Anything to be deleted
// explicitly must go before this; a ShaderProgram destroyed afterwards sees that its context is
// gone and skips its delete. A second call in a row only bumps the generation again.
void Unload();
// True from a successful Load until the next Unload; a failed Load does not change it. Destructors
// that may run after the renderer is torn down should ask this before calling through gl. It is
// not enough by itself, since it turns true again once another context is loaded, so compare the
// generation as well.
bool Loaded();

// Bumped by Load and Unload: GPU objects made under another generation belong to a dead
// context and must not be deleted through the table.
uint32_t ContextGeneration();

// GPU objects (textures, buffers, vertex arrays, frame and render buffers, shaders, programs)
// made and not yet deleted through the table in the current context.
int LiveObjectCount();

}  // namespace Engine::Gl
