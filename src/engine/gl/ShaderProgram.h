#pragma once
// One linked GLSL program with its uniform locations cached.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::Gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // The defines go after the #version line of both stages. Logs the compiler's words on failure.
    bool Build(std::string_view label, std::string_view defines, std::string_view vertex, std::string_view fragment);
    bool valid() const { return program != 0; }
    void Use() const;

    int Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, float x, float y);
    void Set(const char* uniform, Vector3 v);
    void Set(const char* uniform, Color c);
    void Set(const char* uniform, const Matrix4x4& m);
    void SetArray(const char* uniform, const Matrix4x4* m, int count);

private:
    unsigned program = 0;
    uint32_t generation = 0;
    // Looked up by the caller's literal without making a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations;
};

}  // namespace Engine::Gl
