#pragma once
// A polyline drawn as a strip that faces the camera, with a width and colour that run from the
// first point to the last. Points are in world space, or in the object's space when
// useWorldSpace is off (the line then moves with its object).
//
// Content fields: "positions", "startWidth", "endWidth", "startColor", "endColor", "material",
// "useWorldSpace". The object's layer decides which cameras see it.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/RenderComponent.h"
#include "engine/scene/FieldTable.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

class LineRenderer final : public RenderComponent {
public:
    static void DescribeFields(FieldBuilder<LineRenderer>& f);

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Material> material;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (GetPosition answers zero).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    std::span<const Vector3> positions() const { return positions_; }

    void AppendDrawItems(const DrawContext& context, std::vector<DrawItem>& out) override;

private:
    std::vector<Vector3> positions_;
    Mesh mesh_{"Line"};
};

}  // namespace Engine
