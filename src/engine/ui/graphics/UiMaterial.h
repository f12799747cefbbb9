#pragma once
// A material for a graphic that needs its own shader. Properties go by their content names.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

enum class UiShader {
    Default,  // texture times vertex colour
    // Sums the texture at each offset of "_Samples" (xy offset, z weight) and adds "_ColorOffset".
    DiscBlur,
};

class UiMaterial {
public:
    explicit UiMaterial(UiShader shader = UiShader::Default) : shader(shader) {}

    UiShader shader;

    void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
    void SetVectorArray(std::string_view name, std::span<const Vector4> values)
    {
        vectorArrays_[std::string(name)].assign(values.begin(), values.end());
    }
    Color GetColor(std::string_view name) const;
    const std::vector<Vector4>& GetVectorArray(std::string_view name) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::vector<Vector4>, std::less<>> vectorArrays_;
};

}  // namespace Engine::UI
