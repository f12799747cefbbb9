/*
 * Lets content set material fields by shader property name, with alternative names leading to the
 * same field. A name that matches nothing is logged and leaves the material as it was.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace Engine {

void Material::SetColor(std::string_view property, Color value)
{
    if (property == "_Color" || property == "_BaseColor")
        color = value;
    else if (property == "_EmissionColor")
        emissionColor = value;
    else
        Log::Warning(fmt::format("Material {}: no colour property {}", name, property));
}

// The value is stored as given, without clamping to a range.
void Material::SetFloat(std::string_view property, float value)
{
    if (property == "_Smoothness" || property == "_Glossiness")
        smoothness = value;
    else if (property == "_Glow")
        glow = value;
    else
        Log::Warning(fmt::format("Material {}: no float property {}", name, property));
}

// Shares ownership of the texture; a null pointer removes the current one.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value)
{
    if (property == "_BaseMap" || property == "_MainTex")
        texture = std::move(value);
    else
        Log::Warning(fmt::format("Material {}: no texture property {}", name, property));
}

// Writes kind only on a match, so a caller can preset a default and keep it when this returns
// false. The comparison is exact: "lit" does not match "Lit".
bool Material::ParseKind(std::string_view text, ShaderKind& kind)
{
    struct Entry {
        std::string_view name;
        ShaderKind kind;
    };
    // A new ShaderKind needs an entry here before content can name it.
    static constexpr Entry kKinds[] = {{"Lit", ShaderKind::Lit},
                                       {"Unlit", ShaderKind::Unlit},
                                       {"Emissive", ShaderKind::Emissive},
                                       {"Additive", ShaderKind::Additive},
                                       {"Blended", ShaderKind::Blended}};
    for (const Entry& e : kKinds)
        if (e.name == text) {
            kind = e.kind;
            return true;
        }
    return false;
}

}  // namespace Engine
