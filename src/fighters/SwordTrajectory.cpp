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
// The soft ends: the share of the length over which the ribbon fades in behind the blade (from
// kHeadAlpha), how much of its width the tail loses, and the hilt edge's share of the tip's alpha.
constexpr float kHeadFadeShare = 0.15f;
constexpr float kHeadAlpha = 0.35f;
constexpr float kTailNarrowing = 0.6f;
constexpr float kRootAlpha = 0.2f;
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

SwordTrajectory::~SwordTrajectory()
{
    // The filter may keep the mesh longer than this trail lives.
    if (mesh) mesh->DeferBuild({});
}

const Mesh* SwordTrajectory::TrailMesh()
{
    if (mesh) mesh->BuildPending();
    return mesh.get();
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
    if (mesh) mesh->DeferBuild({});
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
    if (mesh) mesh->DeferBuild([this, now](Mesh&) { UpdateMesh(now); });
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
    // Soft ends: the ribbon fades in just behind the blade, out towards its tail (over the span
    // actually recorded, so a young trail has no hard edge where its samples pile up), narrows
    // towards the tail along the tip's path, and is faint along the hilt's edge.
    const float span = std::min(timeRange, range);
    auto crossSection = [&](float t, float age) {
        const float u = span > 0.0f ? std::clamp(age / span, 0.0f, 1.0f) : 0.0f;
        const float tail = 1.0f - u;
        const float head = std::clamp(u / kHeadFadeShare, 0.0f, 1.0f);
        const float fade = tail * tail * (3.0f - 2.0f * tail) * (kHeadAlpha + (1.0f - kHeadAlpha) * head);
        const Vector3 tip = tipSpline.Evaluate(t);
        const Vector3 root = rootSpline.Evaluate(t);
        vertices.push_back(tip);
        vertices.push_back(root + (tip - root) * (kTailNarrowing * u * u));
        colors.emplace_back(fade, fade, fade, fade);
        const float inner = fade * kRootAlpha;
        colors.emplace_back(inner, inner, inner, inner);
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

