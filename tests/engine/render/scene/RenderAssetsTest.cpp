/*
 * Checks how materials, meshes, render quality and the prefabs that name them are read from JSON.
 * Most tests write small files with the fixture and load them by a path without the suffix, while
 * others hand text directly to ParseMaterial or ParseMesh. Text that isn't a usable object gives
 * null, whereas a bad field inside a good one is logged and left at its default or left out.
 * Repeated loads have to return the same object, because renderers and prefabs share assets by
 * pointer.
 */
#include "../../assets/AssetFixture.h"
#include "engine/render/scene/RenderAssets.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/assets/Prefab.h"

#include <gtest/gtest.h>

using namespace Engine;

using RenderAssetsTest = AssetTest;

TEST_F(RenderAssetsTest, MaterialFileGivesEveryFieldAndTheFileNameByDefault)
{
    Write("Materials/BlueBlade.material.json",
          R"({"kind": "Emissive", "color": [0.1, 0.2, 0.9], "emission": [0, 0.1, 0.3, 0.5],
              "smoothness": 0.7, "glow": 0.5, "doubleSided": true, "texture": "SoftDot"})");
    // The path leaves out ".material.json"; the requested type settles which kind of file is
    // meant.
    auto m = Resources::Load<Material>("Materials/BlueBlade");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "BlueBlade");
    EXPECT_EQ(m->path(), "Materials/BlueBlade");
    EXPECT_EQ(m->kind, ShaderKind::Emissive);
    // The file gives three numbers, so alpha becomes 1. The emission below gives four and keeps
    // its own 0.5.
    EXPECT_EQ(m->color, Color(0.1f, 0.2f, 0.9f, 1.0f));
    EXPECT_EQ(m->emissionColor, Color(0.0f, 0.1f, 0.3f, 0.5f));
    EXPECT_FLOAT_EQ(m->smoothness, 0.7f);
    EXPECT_FLOAT_EQ(m->glow, 0.5f);
    EXPECT_TRUE(m->doubleSided);
    EXPECT_TRUE(m->texture);
    EXPECT_TRUE(problems.empty());
    // Loaded once: renderers that name it share it, so a swap by name is a pointer swap.
    EXPECT_EQ(Resources::Load<Material>("Materials/BlueBlade"), m);
}

TEST_F(RenderAssetsTest, BadMaterialFieldsAreLoggedAndKeepDefaults)
{
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"kind": "Shiny"})", "kind"},
        {R"({"color": [1, 0]})", "color"},
        {R"({"color": "red"})", "color"},
        {R"({"smoothness": "high"})", "smoothness"},
        {R"({"texture": "Brick"})", "texture"},
    };
    // Expected values come from a fresh Material, so this test needs no edit when a default
    // changes.
    const Material defaults;
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the check for this one.
        problems.clear();
        auto m = ParseMaterial(c.json, "Odd");
        ASSERT_TRUE(m) << c.json;
        EXPECT_EQ(m->kind, defaults.kind) << c.json;
        EXPECT_EQ(m->color, defaults.color) << c.json;
        EXPECT_FLOAT_EQ(m->smoothness, defaults.smoothness) << c.json;
        EXPECT_FALSE(m->texture) << c.json;
        EXPECT_TRUE(Logged({"Odd", c.logged})) << c.json;
    }
}

TEST_F(RenderAssetsTest, MaterialThatIsNotAnObjectLoadsNothing)
{
    // This text breaks off in the middle of the object, while the list below is valid JSON of the
    // wrong shape.
    Write("Materials/Broken.material.json", R"({"kind": "Lit", )");
    Write("Materials/List.material.json", "[1, 2]");
    EXPECT_FALSE(Resources::Load<Material>("Materials/Broken"));
    EXPECT_FALSE(Resources::Load<Material>("Materials/List"));
    EXPECT_FALSE(Resources::Load<Material>("Materials/Missing"));
    EXPECT_TRUE(Logged({"Broken"}));
}

TEST_F(RenderAssetsTest, PrefabFieldsReferToMaterialsByPath)
{
    Write("Materials/Body.material.json", R"({"color": [1, 0, 0]})");
    Write("Props/Box.prefab.json", R"({"name": "Box", "components": [
        {"type": "MeshFilter", "fields": {"primitive": "Box"}},
        {"type": "MeshRenderer", "fields": {"materials": ["Materials/Body", "Materials/Nowhere"]}}]})");
    auto prefab = Resources::Load<Prefab>("Props/Box");
    ASSERT_TRUE(prefab);
    auto* renderer = prefab->root().GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    // The name that can't be found keeps its slot as null. Dropping it would shift later materials
    // onto the wrong submeshes, since the two are paired by index.
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], Resources::Load<Material>("Materials/Body"));
    EXPECT_FALSE(renderer->sharedMaterials()[1]);
    EXPECT_TRUE(Logged({"Materials/Nowhere"}));
}

TEST_F(RenderAssetsTest, RenderQualityAssetIsSanitized)
{
    Write("Quality/Low.renderquality.json", R"({"msaaSamples": 3, "renderScale": 0.625, "glow": false,
                                                "shadowResolution": 99999})");
    auto q = Resources::Load<RenderQualityAsset>("Quality/Low");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->quality.name, "Low");
    // Values that fit an int but not the setting are moved to a usable one: 3 samples become 2,
    // and 99999 becomes 4096.
    EXPECT_EQ(q->quality.msaaSamples, 2);
    EXPECT_FLOAT_EQ(q->quality.renderScale, 0.625f);
    EXPECT_FALSE(q->quality.glow);
    EXPECT_EQ(q->quality.shadowResolution, 4096);

    // Found by fuzzing: a whole number beyond int has no int value (undefined to convert).
    Write("Quality/Huge.renderquality.json", R"({"shadowCascades": 3e40, "msaaSamples": -1e10})");
    auto huge = Resources::Load<RenderQualityAsset>("Quality/Huge");
    ASSERT_TRUE(huge);
    // Numbers that don't fit an int are dropped, not clamped. -1e10 lies below the smallest 32-bit
    // int, about -2.1e9, so the default sample count stays instead of the lowest one.
    EXPECT_EQ(huge->quality.shadowCascades, RenderQuality().shadowCascades);
    EXPECT_EQ(huge->quality.msaaSamples, RenderQuality().msaaSamples);
    EXPECT_TRUE(Logged({"Huge", "shadowCascades", "out of range"}));
    EXPECT_TRUE(Logged({"Huge", "msaaSamples", "out of range"}));
}

TEST_F(RenderAssetsTest, MeshFileGivesSubmeshesAndNormalsAndPrefabsShareIt)
{
    Write("Meshes/Blade.mesh.json", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [1, 1, 0]],
        "submeshes": [[0, 2, 1], [1, 2, 3]], "uv": [[0, 0], [1, 0]]})");
    Write("Props/Sword.prefab.json", R"({"name": "Sword", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Meshes/Blade"}}]})");
    auto mesh = Resources::Load<Mesh>("Meshes/Blade");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "Blade");
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    // Indices count into the vertex list shared by both submeshes; they don't start again at 0 for
    // the second.
    EXPECT_EQ(mesh->triangles(1), (std::vector<uint32_t>{1, 2, 3}));
    ASSERT_EQ(mesh->normals().size(), 4u) << "computed when the file gives none";
    EXPECT_TRUE(mesh->uv().empty()) << "two uvs for four vertices are left out";
    EXPECT_TRUE(Logged({"Blade", "uv"}));
    auto prefab = Resources::Load<Prefab>("Props/Sword");
    ASSERT_TRUE(prefab);
    // The prefab's field resolves to the very mesh loaded above, not to a second copy.
    EXPECT_EQ(prefab->root().GetComponent<MeshFilter>()->sharedMesh(), mesh);
}

TEST_F(RenderAssetsTest, BadMeshFilesLoadNothingOrLeaveBadPartsOut)
{
    EXPECT_FALSE(ParseMesh("[]", "List"));
    EXPECT_FALSE(ParseMesh(R"({"triangles": [0, 1, 2]})", "NoVertices"));
    // A vertex with two numbers isn't padded with a zero; the whole mesh is refused.
    EXPECT_FALSE(ParseMesh(R"({"vertices": [[0, 0]]})", "Flat"));
    auto outOfRange = ParseMesh(R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 7]})", "Far");
    ASSERT_TRUE(outOfRange);
    // Index 7 has no vertex among three, so the triangles are left out, but the mesh itself still
    // loads.
    EXPECT_TRUE(outOfRange->triangles().empty());
    auto partial = ParseMesh(R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]})", "Part");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->triangles().empty());
    EXPECT_TRUE(Logged({"Far"}));
    EXPECT_TRUE(Logged({"Part"}));
}
