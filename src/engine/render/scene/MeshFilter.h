#pragma once
// The mesh a MeshRenderer on the same object draws: a mesh asset or one set in code, else a
// procedural primitive named by content. Code-set meshes may be rebuilt every frame (sword trails):
//
//     auto mesh = std::make_shared<Mesh>("SwordTrajectory");
//     filter->SetSharedMesh(mesh);
//     ... each frame: mesh->SetVertices(vertices); mesh->SetTriangles(indices);
//
// Content fields: "mesh" (resource path of a mesh asset), "primitive" ("Capsule", "Box", "Sphere", "Cylinder", "Plane"; empty: none),
// "radius", "height" (capsule, cylinder), "size" (box; x is the plane's side), "segments"
// (around capsules, cylinders and spheres; quads per side of a plane; 0: the default).
// Equal primitives share one mesh.

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <memory>
#include <string>

namespace Engine {

class MeshFilter final : public Component {
public:
    static void DescribeFields(FieldBuilder<MeshFilter>& f);

    std::shared_ptr<Mesh> mesh;  // copies share it
    std::string primitive;
    float radius = 0.5f;
    float height = 2.0f;
    Vector3 size = Vector3::one();
    int segments = 0;

    // mesh, else the primitive (built on first use); null when neither.
    const std::shared_ptr<Mesh>& sharedMesh();
    void SetSharedMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

private:
    std::shared_ptr<Mesh> primitiveMesh_;
    bool primitiveResolved_ = false;
};

// The shared mesh of a primitive by its content name; null (with a warning) for unknown names.
std::shared_ptr<Mesh> SharedPrimitive(const std::string& name, float radius, float height, Vector3 size, int segments);

}  // namespace Engine
