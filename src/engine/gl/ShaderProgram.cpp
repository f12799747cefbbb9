/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. Build must succeed first, and Use must come before the Set calls, because glUniform writes
 * to whichever program is current. Uniform names are resolved through Location, which asks GL once
 * per name and then answers from its map.
 */
#include "engine/gl/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"

#include <string>

namespace Engine::Gl {

namespace {

GLuint Compile(GLenum stage, std::string_view label, std::string_view defines, std::string_view body)
{
    // GLSL wants #version ahead of everything but comments and blank space, so the defines can
    // only follow it.
    std::string source = "#version 330 core\n" + std::string(defines) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(fmt::format("Shader {} ({}): {}", label, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram()
{
    // Without the generation check, a program from a dead context could delete an unrelated one
    // that got the same name in the new context.
    if (program && Loaded() && generation == ContextGeneration()) gl.DeleteProgram(program);
}

bool ShaderProgram::Build(std::string_view label, std::string_view defines, std::string_view vertex,
                          std::string_view fragment)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, label, defines, vertex);
    // Both stages compile before either result is checked, so one Build logs the errors of both.
    GLuint fs = Compile(GL_FRAGMENT_SHADER, label, defines, fragment);
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        if (fs) gl.DeleteShader(fs);
        return false;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    gl.LinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program. This holds for a failed link too.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(fmt::format("Shader {}: link failed: {}", label, log));
        gl.DeleteProgram(p);
        return false;
    }
    program = p;
    generation = ContextGeneration();
    return true;
}

void ShaderProgram::Use() const { gl.UseProgram(program); }

int ShaderProgram::Location(const char* uniform)
{
    auto it = locations.find(std::string_view(uniform));
    if (it != locations.end()) return it->second;
    int loc = gl.GetUniformLocation(program, uniform);
    // A name GL does not know is cached as -1, and glUniform calls ignore that location, so
    // setting a uniform the compiler removed does nothing.
    locations.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, int v) { gl.Uniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { gl.Uniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, float x, float y) { gl.Uniform2f(Location(u), x, y); }
void ShaderProgram::Set(const char* u, Vector3 v) { gl.Uniform3f(Location(u), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* u, Color c) { gl.Uniform4f(Location(u), c.r, c.g, c.b, c.a); }
void ShaderProgram::Set(const char* u, const Matrix4x4& m) { gl.UniformMatrix4fv(Location(u), 1, GL_FALSE, m.m); }
void ShaderProgram::SetArray(const char* u, const Matrix4x4* m, int count)
{
    // Reads count matrices as one run of floats, which works because Matrix4x4 holds nothing but
    // its 16 floats.
    gl.UniformMatrix4fv(Location(u), count, GL_FALSE, m[0].m);
}

}  // namespace Engine::Gl
