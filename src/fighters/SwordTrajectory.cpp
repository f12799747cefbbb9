#include "fighters/SwordTrajectory.h"

#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "numerics/BSpline3d.h"

#include <chrono>

using namespace Engine;

void SwordTrajectory::DescribeFields(FieldBuilder<SwordTrajectory>& f)
{
    f.Field("pointCapacity", &SwordTrajectory::pointCapacity)
        .Field("timeRange", &SwordTrajectory::timeRange)
        .Field("timeStep", &SwordTrajectory::timeStep)
        .Field("renderer", &SwordTrajectory::renderer)
        .Field("meshFilter", &SwordTrajectory::meshFilter);
}

namespace {

constexpr double kTicksPerSecond = 1e7;
// The ribbon is drawn in both windings and overlaps itself in a swing: a faint additive layer
// keeps the blade's hue instead of burning to white.
constexpr float kTrailBrightness = 0.3f;
constexpr float kTrailAlpha = 0.4f;
constexpr float kTrailGlow = 0.1f;
// Cross-sections of a ribbon that would exceed this are not drawn (a zero or tiny timeStep).
constexpr int kMaxCrossSections = 512;

float Seconds(SwordTrajectory::Ticks from, SwordTrajectory::Ticks to)
{
    return static_cast<float>(static_cast<double>(to - from) / kTicksPerSecond);
}

}  // namespace

SwordTrajectory::Ticks SwordTrajectory::Now()
{
    using namespace std::chrono;
    return duration_cast<duration<Ticks, std::ratio<1, 10000000>>>(system_clock::now().time_since_epoch()).count();
}

void SwordTrajectory::ManualStart(const std::shared_ptr<Material>& material, const SceneObject*, const SceneObject*)
{
    SetMaterial(material);
    empty = true;
    pointIndex = 0;
    if (pointCapacity < 2) {
        tipTrajectory.clear();
        rootTrajectory.clear();
        times.clear();
        return;
    }
    const auto n = static_cast<size_t>(pointCapacity);
    tipTrajectory.assign(n, Vector3::zero());
    rootTrajectory.assign(n, Vector3::zero());
    times.assign(n, 0);
    localTips.reserve(n);
    localRoots.reserve(n);
    sampleTimes.reserve(n);
    mesh = std::make_shared<Mesh>("SwordTrajectory");
    mesh->MarkDynamic();
    if (meshFilter) meshFilter->SetSharedMesh(mesh);
}

void SwordTrajectory::SetMaterial(const std::shared_ptr<Material>& material)
{
    if (!material || !renderer) return;
    if (material.get() != trailSource) {
        trailMaterial = std::make_shared<Material>(*material);
        trailMaterial->name = material->name + "Trail";
        trailMaterial->kind = ShaderKind::Additive;
        const Color c = material->color;
        trailMaterial->color = Color(c.r * kTrailBrightness, c.g * kTrailBrightness, c.b * kTrailBrightness, kTrailAlpha);
        trailMaterial->emissionColor = Color::black();
        trailMaterial->glow = kTrailGlow;
        trailSource = material.get();
    }
    renderer->SetSharedMaterial(trailMaterial);
}

void SwordTrajectory::ManualUpdate(float, const SceneObject* tip, const SceneObject* root)
{
    if (times.empty() || !tip || !root) return;
    AddSample(tip->transform().position(), root->transform().position(), Now());
}

void SwordTrajectory::AddSample(Vector3 tipWorld, Vector3 rootWorld, Ticks now)
{
    if (times.empty()) return;
    if (empty) {
        std::fill(tipTrajectory.begin(), tipTrajectory.end(), tipWorld);
        std::fill(rootTrajectory.begin(), rootTrajectory.end(), rootWorld);
        std::fill(times.begin(), times.end(), now);
        empty = false;
    } else {
        tipTrajectory[static_cast<size_t>(pointIndex)] = tipWorld;
        rootTrajectory[static_cast<size_t>(pointIndex)] = rootWorld;
        times[static_cast<size_t>(pointIndex)] = now;
    }
    pointIndex = (pointIndex + 1) % static_cast<int>(times.size());
    UpdateMesh(now);
}

void SwordTrajectory::UpdateMesh(Ticks latestTime)
{
    if (times.empty() || !mesh) return;
    const Ticks t0 = times[static_cast<size_t>(pointIndex)];
    const float range = Seconds(t0, latestTime);
    const Transform& frame = transform();
    localTips.clear();
    localRoots.clear();
    sampleTimes.clear();
    const size_t n = times.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t slot = (static_cast<size_t>(pointIndex) + i) % n;
        localTips.push_back(frame.InverseTransformPoint(tipTrajectory[slot]));
        localRoots.push_back(frame.InverseTransformPoint(rootTrajectory[slot]));
        sampleTimes.push_back(Seconds(t0, times[slot]));
    }
    const Morvek::BSpline3d tipSpline(localTips, sampleTimes, 2, false);
    const Morvek::BSpline3d rootSpline(localRoots, sampleTimes, 2, false);

    vertices.clear();
    colors.clear();
    auto crossSection = [&](float t, float age) {
        vertices.push_back(tipSpline.Evaluate(t));
        vertices.push_back(rootSpline.Evaluate(t));
        const float fade = timeRange > 0.0f ? std::clamp(1.0f - age / timeRange, 0.0f, 1.0f) : 1.0f;
        const Color c(fade, fade, fade, fade);
        colors.push_back(c);
        colors.push_back(c);
    };
    if (timeRange > 0.0f && timeStep > 0.0f) {
        int count = 0;
        for (float t = range - timeRange; t < range && count < kMaxCrossSections; t += timeStep, ++count)
            crossSection(t, range - t);
    }
    crossSection(range, 0.0f);

    indices.clear();
    const auto pairs = static_cast<std::uint32_t>(vertices.size() / 2);
    for (std::uint32_t k = 0; k + 1 < pairs; ++k) {
        const std::uint32_t c = 2 * k;
        for (std::uint32_t i : {c, c + 1, c + 2, c + 2, c + 1, c, c + 2, c + 1, c + 3, c + 3, c + 1, c + 2})
            indices.push_back(i);
    }
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetTriangles(indices);
    mesh->RecalculateBounds();
}

