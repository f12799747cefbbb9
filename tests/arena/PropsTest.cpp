// Arena props without fighters: the blood effect's material and the renderer blinker.

#include "arena/props/BloodEffect.h"
#include "arena/props/TestRendererSwitch.h"
#include "engine/core/Time.h"
#include "engine/render/ShaderKeywords.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

class PropsTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 1;

    void SetUp() override
    {
        // The reset comes first, so the new scene is made in an empty world. The seed is the same
        // for every test.
        Engine::World::Reset(kSeed);
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Props"));
    }
    void TearDown() override
    {
        Engine::World::Reset(kSeed);
        // The shader keyword is shared by the whole program, so it is switched off here lest one
        // test's switch leak into the next.
        Engine::ShaderKeywords::Disable("_EMISSION");
    }
    Engine::Runtime runtime;
};

TEST_F(PropsTest, BloodEffectTakesTheWoundMaterialAndPlays)
{
    auto* object = Engine::SceneObject::Create("Blood");
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    auto* blood = object->AddComponent<BloodEffect>();
    // The link is set by hand and must be there before SetMaterial and Play, which do nothing
    // without it.
    blood->particleSystem = particles;
    auto material = std::make_shared<Engine::Material>();
    blood->SetMaterial(material);
    EXPECT_EQ(particles->material, material);
    blood->Play();
    runtime.Tick(0.05f);
    EXPECT_GT(particles->particleCount(), 0);

    // Without its particle system the holder does nothing rather than fail.
    auto* empty = Engine::SceneObject::Create("Empty")->AddComponent<BloodEffect>();
    empty->SetMaterial(material);
    empty->Play();
}

TEST_F(PropsTest, RendererSwitchTurnsEmissionOnAndBlinksItsRenderer)
{
    auto* object = Engine::SceneObject::Create("Blinker");
    // A particle system serves as the renderer to blink. It is added before the switch, whose
    // keyword is already on once it has been added, without a tick.
    auto* renderer = object->AddComponent<Engine::ParticleSystem>();
    object->AddComponent<TestRendererSwitch>();
    EXPECT_TRUE(Engine::ShaderKeywords::IsEnabled("_EMISSION"));
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        runtime.Tick(1.0f / 60.0f);
        shown.push_back(renderer->enabled());
    }
    // The first tick hides the renderer and each further one flips it, whatever the length of the
    // frame.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}
