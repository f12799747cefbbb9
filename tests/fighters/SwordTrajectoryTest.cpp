// The blade trail: ribbon layout, its start, a trail that is off, the additive look.

#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "fighters/SwordTrajectory.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr SwordTrajectory::Ticks kTicksPerSecond = 10000000;

// Sets up a trail on a bare scene node, with a blue blade material, but does not start it: each
// test calls ManualStart itself, after any change to the settings below.
class Trail : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Reset();
        SceneObject* node = SceneObject::Create("Trail");
        // Off the origin, so that vertices left in world space would miss their expected places by
        // 1.
        node->transform().SetPosition({1, 0, 0});
        trail = node->AddComponent<SwordTrajectory>();
        trail->meshFilter = node->AddComponent<MeshFilter>();
        trail->renderer = node->AddComponent<MeshRenderer>();
        // Eight samples at 60 per second span 7/60 s, about 0.117 s, just more than the time range
        // of 0.1 s, so the ribbon can reach its full length.
        trail->pointCapacity = 8;
        trail->timeRange = 0.1f;
        trail->timeStep = 0.03f;
        blade = std::make_shared<Material>("BlueBlade", ShaderKind::Emissive, Color(0.4f, 0.6f, 1.0f));
    }
    void TearDown() override { SceneManager::Reset(); }

    // A blade turning about the world origin, one sample per 1/60 s.
    void Swing(int samples)
    {
        for (int i = 0; i < samples; ++i) {
            const Quaternion turn = Quaternion::AngleAxis(6.0f * static_cast<float>(i), Vector3::forward());
            // The tip runs on radius 1 and the hilt edge on 0.2, 6 degrees a sample, so sample 11
            // stands at 66 degrees. Multiplying before dividing keeps the rounding from adding up.
            // Each call starts again at time 0.
            trail->AddSample(turn * Vector3(0, 1, 0), turn * Vector3(0, 0.2f, 0), i * kTicksPerSecond / 60);
        }
    }

    SwordTrajectory* trail = nullptr;
    std::shared_ptr<Material> blade;
};

TEST_F(Trail, ARibbonOfNCrossSectionsHasTwoNVerticesAndTwelveIndicesPerQuad)
{
    trail->ManualStart(blade, nullptr, nullptr);
    ASSERT_EQ(trail->meshFilter->sharedMesh().get(), trail->TrailMesh());
    Swing(12);
    const Mesh& mesh = *trail->TrailMesh();
    // T spans the 8 samples (7/60 s): t = T - 0.1, ... below T in steps of 0.03 (4), then T itself.
    const size_t n = 5;
    ASSERT_EQ(mesh.vertices().size(), 2 * n);
    ASSERT_EQ(mesh.triangles().size(), 12 * (n - 1));
    const std::vector<uint32_t> firstQuad(mesh.triangles().begin(), mesh.triangles().begin() + 12);
    // Vertices 0 and 1 are the tip and hilt edge of the first cross-section, 2 and 3 those of the
    // next. Both triangles of the quad are listed in both windings, so the ribbon shows from
    // either side.
    EXPECT_EQ(firstQuad, (std::vector<uint32_t>{0, 1, 2, 2, 1, 0, 2, 1, 3, 3, 1, 2}));
    // The last cross-section is the newest sample, in the trail node's frame.
    const Quaternion newest = Quaternion::AngleAxis(66.0f, Vector3::forward());
    EXPECT_LT(Vector3::Distance(mesh.vertices()[2 * n - 2], newest * Vector3(0, 1, 0) - Vector3(1, 0, 0)), 1e-4f);
    EXPECT_LT(Vector3::Distance(mesh.vertices()[2 * n - 1], newest * Vector3(0, 0.2f, 0) - Vector3(1, 0, 0)), 1e-4f);
}

TEST_F(Trail, TheRibbonHasSoftEnds)
{
    const struct {
        const char* what;
        int capacity;  // 4 samples span less than the trail's time range, 12 more
    } cases[] = {{"young trail", 4}, {"full trail", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trail->pointCapacity = c.capacity;
        trail->ManualStart(blade, nullptr, nullptr);
        // More samples than either capacity holds, so the oldest are dropped: 4 kept ones span
        // 0.05 s, 12 span about 0.183 s.
        Swing(20);
        const Mesh& mesh = *trail->TrailMesh();
        const std::vector<Color>& colors = mesh.colors();
        const size_t n = mesh.vertices().size() / 2;
        ASSERT_EQ(colors.size(), 2 * n);
        ASSERT_GE(n, 3u);
        const auto alpha = [&](size_t k) { return colors[2 * k].a; };
        const auto width = [&](size_t k) { return Vector3::Distance(mesh.vertices()[2 * k], mesh.vertices()[2 * k + 1]); };
        EXPECT_FLOAT_EQ(alpha(0), 0.0f) << "the tail fades out";
        float brightest = 0.0f;
        for (size_t k = 0; k < n; ++k) {
            brightest = std::max(brightest, alpha(k));
            if (alpha(k) > 0.0f) {
                EXPECT_LT(colors[2 * k + 1].a, 0.5f * alpha(k)) << "the hilt edge is fainter";
            }
            // Cross-sections older than the recorded samples pile up at the oldest one: unseen.
            if (Vector3::Distance(mesh.vertices()[2 * k], mesh.vertices()[0]) < 1e-5f) {
                EXPECT_FLOAT_EQ(alpha(k), 0.0f) << "cross-section " << k;
            }
        }
        // Fails as well if the whole ribbon is invisible, since brightest is then 0.
        EXPECT_LT(alpha(n - 1), brightest) << "the ribbon fades in behind the blade";
        // The newest cross-section has the blade's full 0.8 from tip to hilt edge, so the second
        // one must be narrower than 0.72.
        EXPECT_LT(width(1), 0.9f * width(n - 1)) << "the tail is narrower than the head";
    }
}

TEST_F(Trail, TheFirstFrameHasNoAreaAndARestartedTrailStartsOver)
{
    trail->ManualStart(blade, nullptr, nullptr);
    Swing(1);
    const Mesh& first = *trail->TrailMesh();
    for (size_t i = 0; i + 2 < first.vertices().size(); i += 2)
        EXPECT_LT(Vector3::Distance(first.vertices()[i], first.vertices()[i + 2]), 1e-5f);
    Swing(10);
    // The 11 samples so far must be forgotten; one left over would pull the cross-sections apart
    // and give the first frame an area.
    trail->ManualStart(blade, nullptr, nullptr);
    Swing(1);
    const Mesh& again = *trail->TrailMesh();
    for (size_t i = 0; i + 2 < again.vertices().size(); i += 2)
        EXPECT_LT(Vector3::Distance(again.vertices()[i], again.vertices()[i + 2]), 1e-5f);
}

// The ribbon is built only when drawn: the renderer must find it up to date, and a trail gone
// before its mesh leaves nothing to build.
TEST_F(Trail, TheRendererDrawsTheRibbonOfTheLatestSample)
{
    trail->ManualStart(blade, nullptr, nullptr);
    const auto newestTip = [&] {
        std::vector<DrawItem> items;
        // Reads the mesh through the draw list instead of TrailMesh(), so that a ribbon not
        // brought up to date for drawing shows up here.
        trail->renderer->AppendDrawItems({}, items);
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? Vector3::zero() : items[0].mesh->vertices()[items[0].mesh->vertices().size() - 2];
    };
    Swing(12);
    const Vector3 tip = Quaternion::AngleAxis(66.0f, Vector3::forward()) * Vector3(0, 1, 0) - Vector3(1, 0, 0);
    EXPECT_LT(Vector3::Distance(newestTip(), tip), 1e-4f);
    trail->AddSample({0, 3, 0}, {0, 1, 0}, kTicksPerSecond / 5);
    EXPECT_LT(Vector3::Distance(newestTip(), Vector3(-1, 3, 0)), 1e-4f);

    auto kept = trail->meshFilter->sharedMesh();
    // This sample never gets into the mesh: Reset destroys the trail first, and kept holds only
    // the mesh. BuildPending must then not touch the trail, and the vertices stay those of the
    // last draw, with the tip at (-1, 3, 0).
    trail->AddSample({0, 4, 0}, {0, 1, 0}, kTicksPerSecond / 4);
    SceneManager::Reset();
    kept->BuildPending();
    EXPECT_LT(Vector3::Distance(kept->vertices()[kept->vertices().size() - 2], Vector3(-1, 3, 0)), 1e-4f);
}

TEST_F(Trail, BelowTwoPointsThereIsNoTrail)
{
    // A single cross-section cannot form a quad, so starting and sampling must both get by without
    // a mesh.
    trail->pointCapacity = 1;
    trail->ManualStart(blade, nullptr, nullptr);
    Swing(5);
    EXPECT_EQ(trail->TrailMesh(), nullptr);
    EXPECT_EQ(trail->meshFilter->sharedMesh(), nullptr);
}

TEST_F(Trail, TheTrailIsAnAdditiveTwinOfTheBladeMaterial)
{
    trail->ManualStart(blade, nullptr, nullptr);
    const std::shared_ptr<Material> drawn = trail->renderer->sharedMaterial();
    ASSERT_TRUE(drawn);
    EXPECT_NE(drawn, blade) << "the blade's own material stays opaque";
    EXPECT_EQ(drawn->kind, ShaderKind::Additive);
    EXPECT_GT(drawn->color.b, drawn->color.r) << "keeps the blade's hue";
    trail->SetMaterial(blade);
    EXPECT_EQ(trail->renderer->sharedMaterial(), drawn) << "the same blade does not make another twin";
    // A null material leaves the twin in place.
    trail->SetMaterial(nullptr);
    EXPECT_EQ(trail->renderer->sharedMaterial(), drawn);
}

}  // namespace
