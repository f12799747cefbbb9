/*
 * Keeps the points of a line and turns them into a ribbon mesh each time draw items are collected.
 * The setters only change the stored points; nothing is built until AppendDrawItems, which needs
 * the viewer's position to face the strip towards it.
 */
#include "engine/render/scene/LineRenderer.h"

#include "engine/render/RibbonMesh.h"

#include <algorithm>

namespace Engine {

void LineRenderer::DescribeFields(FieldBuilder<LineRenderer>& f)
{
    f.Field("positions", &LineRenderer::positions_)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("material", &LineRenderer::material)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

// A negative count empties the line; shrinking drops points from the end and keeps the rest.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3::zero();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

void LineRenderer::AppendDrawItems(const DrawContext& context, std::vector<DrawItem>& out)
{
    if (!material || positions_.size() < 2) return;
    const Transform& t = transform();
    // The eye must be in the same space as the points. For local points it is brought into the
    // object's space here, and the model matrix below carries the finished strip back to the
    // world.
    const Vector3 eye = useWorldSpace ? context.eye : t.InverseTransformPoint(context.eye);
    RibbonMesh::BuildLine(mesh_, positions_, startWidth, endWidth, startColor, endColor, eye);
    const Matrix4x4 model = useWorldSpace ? Matrix4x4::identity() : t.localToWorldMatrix();
    // The item points at mesh_ and the material, so this component must outlive the drawing of the
    // list. The two false flags turn off casting and receiving shadows.
    out.push_back({&mesh_, 0, material.get(), model, gameObject().layer(), false, false});
}

}  // namespace Engine
