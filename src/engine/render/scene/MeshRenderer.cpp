/*
 * Turns the mesh of the neighbouring MeshFilter into one draw item per submesh that has a
 * material. The mesh is asked for anew on each call, so a swapped mesh or material shows the next
 * time items are collected.
 */
#include "engine/render/scene/MeshRenderer.h"

#include "engine/render/scene/MeshFilter.h"

#include <algorithm>

namespace Engine {

void MeshRenderer::DescribeFields(FieldBuilder<MeshRenderer>& f)
{
    f.Field("materials", &MeshRenderer::materials_)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_.front() = std::move(material);
}

// A null material is accepted and leaves the matching submeshes undrawn. Null slots never match.
int MeshRenderer::ReplaceMaterial(std::string_view name, const std::shared_ptr<Material>& material)
{
    int replaced = 0;
    for (auto& m : materials_) {
        if (m && m->name == name) {
            m = material;
            ++replaced;
        }
    }
    return replaced;
}

void MeshRenderer::AppendDrawItems(const DrawContext&, std::vector<DrawItem>& out)
{
    // The handle is kept once found; while it is empty the lookup is repeated, so a filter added
    // later is picked up.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    if (!filter_) return;
    Mesh* mesh = filter_->sharedMesh().get();
    if (!mesh) return;
    // Must run before the counts are read, so that they describe the mesh as it will be drawn.
    mesh->BuildPending();
    if (mesh->vertexCount() == 0) return;
    const Matrix4x4& model = transform().localToWorldMatrix();
    const int layer = gameObject().layer();
    // Three submeshes with two materials draw submeshes 0 and 1; surplus materials are ignored.
    const int count = std::min(mesh->subMeshCount(), static_cast<int>(materials_.size()));
    for (int i = 0; i < count; ++i) {
        if (!materials_[i]) continue;
        out.push_back({mesh, i, materials_[i].get(), model, layer, castShadows, receiveShadows});
    }
}

}  // namespace Engine
