#pragma once
// Draws the mesh of the MeshFilter on its object with shared materials: submesh i takes
// material i (missing or null materials leave their submesh undrawn). The game swaps a look by
// material name ("Blade", "Body", "Joint", "metal_black", "plastic_white").
//
// Content fields: "materials" (resource paths), "castShadows", "receiveShadows".

#include "engine/render/Material.h"
#include "engine/render/scene/RenderComponent.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class MeshFilter;

class MeshRenderer final : public RenderComponent {
public:
    static void DescribeFields(FieldBuilder<MeshRenderer>& f);

    bool castShadows = true;
    bool receiveShadows = true;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // The first material (null when there is none); setting it keeps the others.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Replaces every material named name; returns how many.
    int ReplaceMaterial(std::string_view name, const std::shared_ptr<Material>& material);

    void AppendDrawItems(const DrawContext& context, std::vector<DrawItem>& out) override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    Handle<MeshFilter> filter_;
};

}  // namespace Engine
