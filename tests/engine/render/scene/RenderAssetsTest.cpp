#include "../../assets/AssetFixture.h"
#include "engine/render/scene/RenderAssets.h"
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
    auto m = Resources::Load<Material>("Materials/BlueBlade");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "BlueBlade");
    EXPECT_EQ(m->path(), "Materials/BlueBlade");
    EXPECT_EQ(m->kind, ShaderKind::Emissive);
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
    const Material defaults;
    for (const Case& c : cases) {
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
    EXPECT_EQ(q->quality.msaaSamples, 2);
    EXPECT_FLOAT_EQ(q->quality.renderScale, 0.625f);
    EXPECT_FALSE(q->quality.glow);
    EXPECT_EQ(q->quality.shadowResolution, 4096);
}
