#pragma once
// A helmet template's root. Its look is recoloured from its wearer's body and joint materials:
// slots named "metal_black" take the body material, slots named "plastic_white" the joint material.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

class Helmet final : public Engine::Component {
public:
    // Every renderer of the helmet and its children; absent materials leave their slots alone.
    void SetMaterials(const std::shared_ptr<Engine::Material>& bodyMaterial,
                      const std::shared_ptr<Engine::Material>& jointMaterial);
};
