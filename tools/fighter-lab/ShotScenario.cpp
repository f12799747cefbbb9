/*
 * Poses two fighters by simulation and writes one rendered frame of them to an image file. A
 * hidden window supplies the GL context, the stage is filled with fighters, camera, light and
 * floor, and Play then steps the physics while moving the sword goals and feeding the blade
 * trails. Nothing is drawn until the pose is reached, so the picture shows the last step along
 * with the trail samples gathered on the way. Failures return 1, and the draw call figure is
 * printed only on success.
 */
#include "Figures.h"
#include "Scenarios.h"
#include "engine/core/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Environment.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "fighters/lab/DuelStage.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kStep = 0.02f;

void AddLook()
{
    SceneObject* camera = SceneObject::Create("Camera");
    camera->transform().SetPosition({0.0f, 1.45f, -4.3f});
    camera->transform().SetRotation(Quaternion::Euler(6.0f, 0.0f, 0.0f));
    Camera* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = 42.0f;
    lens->nearClipPlane = 0.1f;
    lens->farClipPlane = 100.0f;
    lens->isMain = true;

    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetRotation(Quaternion::Euler(50.0f, 35.0f, 0.0f));
    sun->AddComponent<Light>();
    SceneObject::Create("Environment")->AddComponent<Environment>();

    SceneObject* floor = SceneObject::Create("Floor");
    MeshFilter* plane = floor->AddComponent<MeshFilter>();
    plane->primitive = "Plane";
    plane->size = {30, 1, 1};
    plane->segments = 10;
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Material>("Floor", ShaderKind::Lit, Color(0.46f, 0.5f, 0.56f)));
}

// Both fighters stand a second and raise their swords; the hero then cuts down across the enemy
// for a tenth of a second. The trails sample a clock of one fixed step per sample.
void Play(DuelStage& stage, Player& hero, Player& enemy, bool swing)
{
    for (int i = 0; i < 50; ++i) stage.Step();
    const Vector3 heroHand = hero.SwordHandPosition(), enemyHand = enemy.SwordHandPosition();
    hero.OnStartPlay(heroHand + (hero.SwordTipPosition() - heroHand) * 0.7f);
    enemy.OnStartPlay(enemyHand + (enemy.SwordTipPosition() - enemyHand) * 0.7f);
    // Read after OnStartPlay, so the raise blends from the control points as they stand once play
    // has begun.
    const Vector3 heroFrom = hero.SwordControlPoint(), enemyFrom = enemy.SwordControlPoint();
    const Vector3 heroRaised{-0.35f, 2.15f, -0.1f}, heroCut{0.45f, 1.2f, 0.0f}, enemyGuard{0.25f, 1.55f, -0.1f};
    // The raise is complete at 0.6 s, which is step 30, so without a swing the loop ends with both
    // swords just up. The swing needs 45 steps to reach 0.9 s, where the cut ends.
    for (int i = 1; i <= (swing ? 45 : 30); ++i) {
        const float t = static_cast<float>(i) * kStep;
        // Both are clamped to 0..1. The cut stays at 0 until 0.8 s, leaving the raised sword 0.2 s
        // to settle, and then grows by about 0.2 a step: 0.82 s gives 0.2 and 0.9 s gives 1.
        const float raise = std::min(t / 0.6f, 1.0f), cut = std::clamp((t - 0.8f) / 0.1f, 0.0f, 1.0f);
        // The sine is zero at both ends of the cut, so the bulge leaves its start and end points
        // alone. Halfway, the straight line passes (0.05, 1.675) in x and y, and the full bulge
        // moves that to (0.5, 1.925).
        const Vector3 arc = Vector3(0.45f, 0.25f, 0) * std::sin(3.14159265f * cut);  // over the top, not straight through
        hero.MoveSword(cut > 0 ? Vector3::Lerp(heroRaised, heroCut, cut) + arc : Vector3::Lerp(heroFrom, heroRaised, raise));
        enemy.MoveSword(Vector3::Lerp(enemyFrom, enemyGuard, raise));
        stage.Step();
        for (Player* p : {&hero, &enemy}) {
            Sword* sword = p->man->HeldSword();
            // A fighter without a sword, or a sword lacking a trail or either end marker, is left
            // out of the sampling but still moves.
            if (!sword || !sword->trajectory || !sword->tipTransform || !sword->bladeRootTransform) continue;
            // Sampled after the step so the trail follows where the blade really went, not its
            // goal. One step of 0.02 s is about 200000 ticks.
            sword->trajectory->AddSample(sword->tipTransform->transform().position(),
                                         sword->bladeRootTransform->transform().position(),
                                         static_cast<SwordTrajectory::Ticks>(t * 1e7f));
        }
    }
}

}  // namespace

int RunShot(const char* path, ShotMoment moment)
{
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    auto window = Window::Open(options);
    // The renderer loads its GL functions through the window's context, so the window must exist
    // first. If either one fails the renderer is null, and the single check below covers both.
    auto renderer = window ? Renderer::Create(&Window::GetProcAddress) : nullptr;
    if (!renderer) {
        fmt::print(stderr, "fighter-lab shot: no GL context\n");
        return 1;
    }
    Application::SetResolution(kWidth, kHeight, false);
    DuelStage stage;
    Player* hero = stage.Spawn("Fighters/Hero", -0.95f);
    stage.Equip("Materials/BlueBlade");
    Player* enemy = stage.Spawn("Fighters/Enemy", 0.95f, "Swords/Katana");
    stage.Equip("Materials/RedBlade", "Helmets/Knight");
    if (!hero || !enemy) return 1;
    AddLook();
    stage.Start();
    // Guard and Legless share the short run without a cut; Legless carries on from that raised
    // pose below.
    Play(stage, *hero, *enemy, moment == ShotMoment::Swing);
    if (moment == ShotMoment::Legless) {
        // The enemy loses both legs and keeps reaching up with its sword for two seconds.
        const Man::BodyParts& parts = enemy->man->Parts();
        enemy->OnDamage(parts.LeftLeg(), 100.0f);
        enemy->OnDamage(parts.RightLeg(), 100.0f);
        enemy->MoveSword({0.3f, 1.9f, 0.0f});
        for (int i = 0; i < 100; ++i) stage.Step();
    }
    Runtime runtime;
    RenderSystem system(*renderer, runtime);
    system.RenderFrame();
    if (!system.Screenshot(path)) {
        fmt::print(stderr, "fighter-lab shot: cannot write {}\n", path);
        return 1;
    }
    PrintFigure("shot_draw_calls", renderer->stats().drawCalls);
    return 0;
}
