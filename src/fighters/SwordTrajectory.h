#pragma once
// The blade trail: a ribbon between the recent paths of the blade root and the blade tip over the
// last timeRange seconds of wall-clock time, rebuilt from ring buffers of samples smoothed by
// B-splines when it is drawn (the samples are kept every frame; headless runs never build it). It
// is drawn additively in the blade's colour and fades towards its tail.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <cstdint>
#include <memory>
#include <vector>

class SwordTrajectory final : public Engine::Component {
public:
    ~SwordTrajectory() override;
    int pointCapacity = 0;  // below 2 the trail is off
    float timeRange = 0.15f;
    float timeStep = 0.01f;
    Engine::Handle<Engine::MeshRenderer> renderer;
    Engine::Handle<Engine::MeshFilter> meshFilter;
    static void DescribeFields(Engine::FieldBuilder<SwordTrajectory>& f);

    // Wall-clock time in 100 ns ticks.
    using Ticks = std::int64_t;

    void ManualStart(const std::shared_ptr<Engine::Material>& material, const Engine::SceneObject* tip,
                     const Engine::SceneObject* root);
    // The renderer draws an additive twin of material (same colours); null leaves it as it is.
    void SetMaterial(const std::shared_ptr<Engine::Material>& material);
    void ManualUpdate(float deltaTime, const Engine::SceneObject* tip, const Engine::SceneObject* root);
    // Records one sample taken at now; ManualUpdate does this with the clock. The mesh is
    // rebuilt for the latest sample when next drawn.
    void AddSample(Engine::Vector3 tipWorld, Engine::Vector3 rootWorld, Ticks now);
    void UpdateMesh(Ticks latestTime);

    // Built up to the latest sample.
    const Engine::Mesh* TrailMesh();
    static Ticks Now();

private:
    std::vector<Engine::Vector3> tipTrajectory;
    std::vector<Engine::Vector3> rootTrajectory;
    std::vector<Ticks> times;
    int pointIndex = 0;
    std::shared_ptr<Engine::Mesh> mesh;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Color> colors;
    std::vector<std::uint32_t> indices;
    std::vector<Engine::Vector3> localTips, localRoots;
    std::vector<float> sampleTimes;
    bool empty = true;
    std::shared_ptr<Engine::Material> trailMaterial;
    const Engine::Material* trailSource = nullptr;
};
