/*
 * Checks what the scene's render components hand to the renderer, without a window or GL. Gather
 * stands in for a camera: it asks the live components for their draw items, and the tests then
 * look at the mesh, material, matrix and flags of those items. A component that is disabled, sits
 * on an inactive object or has nothing to show must add no item. Particles also depend on time, so
 * that test runs a Runtime and ticks it by hand.
 */
#include "../../core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

class SceneRenderersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Reset();
        Time::Reset();
    }
    void TearDown() override { SceneManager::Reset(); }

    // The eye and the right and up axes are passed along for shapes that must turn towards the
    // viewer. The items point at meshes and materials without owning them, so use them before the
    // components change or go away.
    std::vector<DrawItem> Gather(Vector3 eye = {0, 0, -10})
    {
        std::vector<DrawItem> items;
        for (RenderComponent* r : RenderComponent::live()) r->AppendDrawItems({eye, Vector3::right(), Vector3::up()}, items);
        return items;
    }

    static std::shared_ptr<Material> Named(const char* name) { return std::make_shared<Material>(name, ShaderKind::Lit, Color::white()); }

    // The filter names the shape and the renderer holds the materials; both must sit on the same
    // object for an item to appear.
    MeshRenderer* Box(const char* name, std::vector<std::shared_ptr<Material>> materials, Transform* parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<MeshFilter>()->primitive = "Box";
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(materials));
        return r;
    }
};

}  // namespace

TEST_F(SceneRenderersTest, EqualPrimitivesShareOneMeshAndUnknownOnesDrawNothing)
{
    auto a = SharedPrimitive("Capsule", 0.5f, 2.0f, Vector3::one(), 0);
    auto b = SharedPrimitive("Capsule", 0.5f, 2.0f, Vector3::one(), 0);
    auto thin = SharedPrimitive("Capsule", 0.2f, 2.0f, Vector3::one(), 0);
    ASSERT_TRUE(a);
    // Equal arguments give the same pointer, so equal shapes share one mesh; changing a single
    // size is enough to get another.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, thin);
    LogCapture log;
    SceneObject* o = SceneObject::Create("Odd");
    auto* filter = o->AddComponent<MeshFilter>();
    filter->primitive = "Teapot";
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Named("Body"));
    EXPECT_TRUE(Gather().empty());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    // A mesh set in code wins, and each frame's new lists are what gets drawn.
    auto trail = std::make_shared<Mesh>("SwordTrajectory");
    filter->SetSharedMesh(trail);
    // The new mesh has no triangles yet, so there is nothing to draw, and the unknown primitive
    // name no longer matters.
    EXPECT_TRUE(Gather().empty());
    const Vector3 v[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint32_t tri[] = {0, 2, 1};
    // Vertices go in before triangles, because indices are checked against the vertices present at
    // that moment.
    trail->SetVertices(v);
    trail->SetTriangles(tri);
    auto items = Gather();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].mesh, trail.get());
}

TEST_F(SceneRenderersTest, RenderersGiveWorldMatricesAndOnlyWhileActiveAndEnabled)
{
    SceneObject* rig = SceneObject::Create("Rig");
    rig->transform().SetPosition({0, 1, 0});
    MeshRenderer* body = Box("Body", {Named("Body")}, &rig->transform());
    body->transform().SetLocalPosition({2, 0, 0});
    body->gameObject().SetLayer(7);
    body->castShadows = false;
    auto items = Gather();
    ASSERT_EQ(items.size(), 1u);
    // Sending the origin through the matrix gives the object's world position: the rig's (0, 1, 0)
    // plus the local (2, 0, 0).
    EXPECT_EQ(items[0].model.MultiplyPoint3x4(Vector3::zero()), Vector3(2, 1, 0));
    EXPECT_EQ(items[0].layer, 7);
    EXPECT_FALSE(items[0].castShadows);
    // Switching off the parent is enough to hide the child, whose own flags stay as they were.
    rig->SetActive(false);
    EXPECT_TRUE(Gather().empty());
    rig->SetActive(true);
    body->SetEnabled(false);
    EXPECT_TRUE(Gather().empty());
    body->SetEnabled(true);
    // The child goes with its parent and must be out of the live list by the next Gather, or a
    // dead component would be asked for items.
    Destroy(rig);
    EXPECT_TRUE(Gather().empty());
}

TEST_F(SceneRenderersTest, MaterialsPairWithSubmeshesAndSwapByName)
{
    auto blade = Named("Blade");
    auto black = Named("metal_black");
    MeshRenderer* r = Box("Sword", {nullptr, black});
    EXPECT_TRUE(Gather().empty()) << "a null material leaves its submesh out; the box has one submesh";
    r->SetSharedMaterials({black, blade});
    auto items = Gather();
    ASSERT_EQ(items.size(), 1u) << "materials past the last submesh draw nothing";
    EXPECT_EQ(items[0].material, black.get());
    auto white = Named("plastic_white");
    // The result is the number of slots changed, so a name that isn't there gives 0.
    EXPECT_EQ(r->ReplaceMaterial("metal_black", white), 1);
    EXPECT_EQ(r->ReplaceMaterial("Joint", white), 0);
    EXPECT_EQ(r->sharedMaterial(), white);
    // The second slot holds another name and stays untouched, although it draws nothing here.
    EXPECT_EQ(r->sharedMaterials()[1], blade);
}

TEST_F(SceneRenderersTest, LinePositionsAndSpace)
{
    SceneObject* o = SceneObject::Create("Path");
    auto* line = o->AddComponent<LineRenderer>();
    line->material = Named("Stroke");
    // Valid indices are now 0 to 2. Point 0 isn't set below and stays at the origin.
    line->SetPositionCount(3);
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {1, 1, 0});
    line->SetPosition(3, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 1, 0));
    EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
    line->startWidth = line->endWidth = 0.2f;
    auto items = Gather();
    ASSERT_EQ(items.size(), 1u);
    // Two vertices for each of the three points.
    EXPECT_EQ(items[0].mesh->vertexCount(), 6);
    // The height runs from -0.1, half the width of 0.2 below the first point, to 1.0 at the last:
    // 1.1 in total, half of which is 0.55.
    EXPECT_NEAR(items[0].mesh->bounds().extents.y, 0.55f, 1e-4f) << "from half a width below the first point to the last";

    o->transform().SetPosition({0, 5, 0});
    EXPECT_EQ(Gather()[0].model.MultiplyPoint3x4(Vector3::zero()), Vector3::zero()) << "world points ignore the object";
    // Now the same points are relative to the object, so its position of (0, 5, 0) appears in the
    // matrix.
    line->useWorldSpace = false;
    EXPECT_EQ(Gather()[0].model.MultiplyPoint3x4(Vector3::zero()), Vector3(0, 5, 0));

    const Vector3 one[] = {{0, 0, 0}};
    line->SetPositions(one);
    EXPECT_TRUE(Gather().empty()) << "one point is no line";
}

TEST_F(SceneRenderersTest, ParticleBurstPlaysFollowsItsObjectAndEnds)
{
    Runtime runtime;
    auto templ = SceneObject::CreateDetached("Sparks");
    auto* ps = templ->AddComponent<ParticleSystem>();
    ps->burstCount = 20;
    ps->lifetime = 0.2f;
    // With no random part the 20 particles die together, which makes the count after the ticks
    // exact.
    ps->lifetimeRandom = 0.0f;
    ps->material = Named("Spark");
    EXPECT_FALSE(ps->isPlaying()) << "templates stay dormant";

    SceneObject* copy = Instantiate(*templ);
    auto* live = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(live->isPlaying());
    // The burst comes out on instantiation, before the first tick.
    EXPECT_EQ(live->particleCount(), 20);
    copy->transform().SetPosition({3, 0, 0});
    auto items = Gather();
    ASSERT_EQ(items.size(), 1u);
    // The centre goes through the model matrix because these particles live in the object's space
    // and move with it.
    EXPECT_NEAR(items[0].model.MultiplyPoint3x4(items[0].mesh->bounds().center).x, 3.0f, 0.5f);

    // 15 ticks of 1/60 s make 0.25 s, which is past the lifetime of 0.2 s.
    for (int i = 0; i < 15; ++i) runtime.Tick(1.0f / 60.0f);
    EXPECT_FALSE(live->isPlaying());
    EXPECT_EQ(live->particleCount(), 0);
    EXPECT_TRUE(Gather().empty());

    // A pooled effect replays when it is enabled again.
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_TRUE(live->isPlaying());
    live->Stop();
    // Playing ends at once although 20 particles are still alive, so isPlaying alone doesn't tell
    // whether anything is drawn.
    EXPECT_FALSE(live->isPlaying());
    EXPECT_EQ(live->particleCount(), 20) << "stopping lets the live particles fade";
    live->Play();
    // Passing true removes the live particles as well.
    live->Stop(true);
    EXPECT_EQ(live->particleCount(), 0);

    live->useWorldSpace = true;
    // The object is still at x = 3 when this burst is born; the move to -3 comes afterwards and
    // must not drag the particles along.
    live->Play();
    copy->transform().SetPosition({-3, 0, 0});
    items = Gather();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].mesh->bounds().center.x, 3.0f, 0.5f) << "world-space particles stay where they were born";
}
