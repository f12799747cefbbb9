#pragma once
// What a surface looks like. Renderers share materials by pointer; the game swaps them by name
// ("Blade", "Body", "Joint", "metal_black", "plastic_white").

#include "engine/math/Color.h"
#include "engine/scene/Asset.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Texture;

enum class ShaderKind {
    Lit,       // sun, sky ambient and shadows
    Unlit,     // colour times texture
    Emissive,  // unlit and glowing: feeds the glow pass
    Additive,  // added over the scene without depth writes (sparks, trails)
    Blended,   // laid over the scene by its alpha without depth writes (blood, smoke): can darken
};

class Material : public Asset {
public:
    static constexpr const char* AssetKind = "material";

    Material() = default;
    Material(std::string name, ShaderKind kind, Color color) : name(std::move(name)), kind(kind), color(color) {}

    std::string name;
    ShaderKind kind = ShaderKind::Lit;
    Color color = Color::white();
    Color emissionColor = Color::black();
    float smoothness = 0.4f;  // lit: width and strength of the highlight
    float glow = 1.0f;        // emissive and additive: how much reaches the glow pass
    // Lit surfaces hide their back faces unless this is set; the other kinds always show both.
    bool doubleSided = false;
    std::shared_ptr<Texture> texture;

    // Shader properties by the names content uses; unknown names are logged and ignored.
    void SetColor(std::string_view property, Color value);
    void SetFloat(std::string_view property, float value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);

    // Kinds by their content names: "Lit", "Unlit", "Emissive", "Additive", "Blended".
    static bool ParseKind(std::string_view text, ShaderKind& kind);
};

}  // namespace Engine
