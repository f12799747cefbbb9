/*
 * Assembles a fixed scene as a flat list of draw items that a renderer can take as it is. The
 * constructor finishes the materials, emits the sparks, lists the solid parts and then calls
 * Rebuild for the meshes that depend on the view. After moving the camera, call Rebuild again and
 * take matrices from View or Projection. The draw items point into the scene itself, so it must
 * stay in place and outlive their use.
 */
#pragma once
// A small duel scene for the screenshot test and the frame benchmark: two capsule fighters
// on a ground plane under the sun, a glowing blade with its trail, a drawn stroke and sparks.

#include "engine/math/Mathf.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/RibbonMesh.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace DuelTestScene {

using namespace Engine;

struct Scene {
    std::shared_ptr<Mesh> capsule = Primitives::Capsule();
    std::shared_ptr<Mesh> sphere = Primitives::Sphere();
    std::shared_ptr<Mesh> box = Primitives::Box();
    std::shared_ptr<Mesh> plane = Primitives::Plane(160.0f, 16);
    // These are refilled in place by Rebuild, so the pointers in the item list stay valid.
    Mesh trail{"Trail"}, stroke{"Stroke"}, sparks{"Sparks"};

    Material ground{"Ground", ShaderKind::Lit, {0.62f, 0.66f, 0.58f}};
    Material heroBody{"Body", ShaderKind::Lit, {0.86f, 0.36f, 0.30f}};
    Material enemyBody{"Body", ShaderKind::Lit, {0.30f, 0.46f, 0.82f}};
    Material joint{"Joint", ShaderKind::Lit, {0.93f, 0.90f, 0.84f}};
    Material hilt{"metal_black", ShaderKind::Lit, {0.12f, 0.12f, 0.14f}};
    Material blade{"Blade", ShaderKind::Emissive, {0.3f, 0.8f, 1.0f}};
    Material trailMaterial{"Trail", ShaderKind::Additive, {0.25f, 0.7f, 1.0f}};
    Material strokeMaterial{"Stroke", ShaderKind::Unlit, {1.0f, 0.86f, 0.20f}};
    Material sparkMaterial{"Spark", ShaderKind::Additive, {1.0f, 1.0f, 1.0f}};

    ParticleBurst burst;
    Vector3 cameraPosition{0.0f, 1.7f, -5.2f};
    // Looks from the starting camera position at (0, 1, 0). The position is repeated here as
    // numbers, so change both together.
    Quaternion cameraRotation = Quaternion::LookRotation(Vector3(0.0f, 1.0f, 0.0f) - Vector3(0.0f, 1.7f, -5.2f));
    Vector3 bladeRoot{-0.55f, 1.05f, -0.1f}, bladeTip{0.35f, 1.95f, -0.2f};
    Vector3 sparkOrigin{0.62f, 1.3f, -0.3f};
    std::vector<Vector3> strokePoints;
    SceneLighting lighting;
    // Holds raw pointers to the meshes and materials above; a copied scene would still draw from
    // the original's.
    std::vector<DrawItem> items;

    Scene()
    {
        ground.smoothness = 0.1f;
        joint.smoothness = 0.6f;
        hilt.smoothness = 0.8f;
        blade.emissionColor = {0.05f, 0.2f, 0.3f};
        sparkMaterial.texture = MakeSoftDotTexture();
        sparkMaterial.glow = 1.0f;
        trailMaterial.glow = 0.3f;
        lighting.fogDistance = 70.0f;
        ParticleSettings sparkSettings;
        sparkSettings.spreadDegrees = 180.0f;
        sparkSettings.speed = 2.5f;
        sparkSettings.startSize = 0.09f;
        // The fixed seed gives the same sparks on each run, which a picture comparison relies on.
        burst = ParticleBurst(sparkSettings, 1234u);
        burst.Emit(60, sparkOrigin, Vector3::up());
        // Ages the burst so the sparks have left their origin: at a steady 2.5 m/s, 0.12 s is 0.3
        // m.
        burst.Step(0.12f);
        // Runs to 24 inclusive so that t reaches 1 and x spans -2.2 to 2.2. The height follows
        // three quarters of a sine wave, from 0.35 to its peak of 0.85 at i = 8 and then down.
        for (int i = 0; i <= 24; ++i) {
            float t = static_cast<float>(i) / 24.0f;
            strokePoints.push_back({-2.2f + 4.4f * t, 0.35f + 0.5f * std::sin(t * Mathf::PI * 1.5f), -1.0f});
        }
        AddFighter(-1.0f, heroBody, 1.0f);
        AddFighter(1.0f, enemyBody, -1.0f);
        items.push_back({plane.get(), 0, &ground, Matrix4x4::identity(), 0, false, true});
        AddBlade();
        // Comes last, because it reads the stroke points and the burst filled above.
        Rebuild(cameraPosition);
    }

    // Stores the address of the material, so pass a member of this scene and not a temporary.
    void Part(Mesh* mesh, const Material& m, Vector3 at, Quaternion r, Vector3 s)
    {
        items.push_back({mesh, 0, &m, Matrix4x4::TRS(at, r, s), 0, true, true});
    }

    // A ragdoll-like figure from capsules, facing the other fighter (facing = +1 looks along +x).
    void AddFighter(float x, const Material& body, float facing)
    {
        Quaternion upright = Quaternion::identity();
        Part(capsule.get(), body, {x, 1.15f, 0}, upright, {0.42f, 0.34f, 0.30f});                  // torso
        Part(capsule.get(), body, {x, 0.82f, 0}, upright, {0.36f, 0.16f, 0.26f});                  // hips
        Part(sphere.get(), joint, {x, 1.62f, 0}, upright, {0.34f, 0.34f, 0.34f});                  // head
        Part(sphere.get(), joint, {x, 1.42f, 0}, upright, {0.14f, 0.14f, 0.14f});                  // neck
        for (float side : {-1.0f, 1.0f}) {
            // The legs stand 0.26 to each side: for the fighter at x = -1 that is -1.26 and -0.74.
            float sx = x + side * 0.26f;
            Part(capsule.get(), body, {sx, 0.55f, 0}, Quaternion::Euler(0, 0, side * 4.0f), {0.15f, 0.26f, 0.15f});
            Part(capsule.get(), body, {sx, 0.2f, 0}, upright, {0.13f, 0.22f, 0.13f});
            Part(sphere.get(), joint, {sx, 0.38f, 0}, upright, {0.13f, 0.13f, 0.13f});
            // The arms sit wider than the legs and are shifted 0.08 towards the opponent. At x =
            // -1 facing +1 they are at -1.25 and -0.59.
            float ax = x + side * 0.33f + facing * 0.08f;
            Part(capsule.get(), body, {ax, 1.18f, 0}, Quaternion::Euler(0, 0, side * 22.0f), {0.12f, 0.2f, 0.12f});
            // The lower arm reaches a further 0.12 forward, and the elbow below sits between the
            // two pieces.
            Part(capsule.get(), body, {ax + facing * 0.12f, 0.92f, -0.05f}, Quaternion::Euler(-30, 0, side * 35.0f),
                 {0.11f, 0.18f, 0.11f});
            Part(sphere.get(), joint, {ax + facing * 0.05f, 1.05f, -0.02f}, upright, {0.12f, 0.12f, 0.12f});
        }
    }

    // Runs once, from the constructor. Later changes to the blade's ends move the trail in Rebuild
    // but not the blade or hilt listed here.
    void AddBlade()
    {
        Vector3 along = bladeTip - bladeRoot;
        Quaternion r = Quaternion::FromToRotation(Vector3::up(), along);
        Vector3 mid = (bladeRoot + bladeTip) * 0.5f;
        // The box is turned from up to the blade's direction, so its y scale is the blade's
        // length, about 1.28.
        Part(box.get(), blade, mid, r, {0.05f, along.magnitude(), 0.015f});
        // The hilt's centre lies 0.12 behind the root on the blade's own line.
        Part(capsule.get(), hilt, bladeRoot - along.normalized() * 0.12f, r, {0.05f, 0.14f, 0.05f});
    }

    // Camera-facing and per-frame meshes: the trail arc, the stroke line and the spark quads.
    void Rebuild(Vector3 eye)
    {
        std::vector<Vector3> tips, roots;
        Vector3 pivot = bladeRoot;
        for (int i = 0; i < 12; ++i) {
            // Turns the blade back about its root in steps of 5 degrees, from 0 at the present
            // pose to 55 at the oldest.
            Quaternion back = Quaternion::AngleAxis(-5.0f * static_cast<float>(i), Vector3::forward());
            tips.push_back(pivot + back * (bladeTip - pivot));
            // The trail's inner edge starts 35% along the blade, about 0.45 from the root.
            roots.push_back(pivot + back * ((bladeTip - pivot) * 0.35f));
        }
        RibbonMesh::BuildTrail(trail, tips, roots, {0.25f, 0.65f, 1.0f, 0.3f}, {0.05f, 0.2f, 0.9f, 0.0f});
        RibbonMesh::BuildLine(stroke, strokePoints, 0.07f, 0.07f, Color::white(), Color::white(), eye);
        // The spark quads face along cameraRotation while the stroke faces the eye passed in, so
        // set the rotation before calling.
        Matrix4x4 cam = Matrix4x4::Rotate(cameraRotation);
        burst.BuildBillboards(sparks, cam.MultiplyVector(Vector3::right()), cam.MultiplyVector(Vector3::up()));
        bool listed = false;
        // Finding the trail is enough, since the three items are added together. Later calls only
        // refresh the meshes and add no duplicates.
        for (const DrawItem& i : items) listed = listed || i.mesh == &trail;
        if (!listed) {
            items.push_back({&trail, 0, &trailMaterial, Matrix4x4::identity(), 0, false, false});
            items.push_back({&stroke, 0, &strokeMaterial, Matrix4x4::identity(), 0, false, false});
            items.push_back({&sparks, 0, &sparkMaterial, Matrix4x4::identity(), 0, false, false});
        }
    }

    CameraProjection Projection(int width, int height) const
    {
        return CameraProjection::Make(cameraPosition, cameraRotation, 50.0f, 0.1f, 100.0f,
                                      {0, 0, static_cast<float>(width), static_cast<float>(height)});
    }

    CameraView View(int width, int height) const
    {
        // The matrices come from Projection, so the field of view and clip distances written below
        // must match the numbers there.
        CameraProjection p = Projection(width, height);
        CameraView v;
        v.view = p.view;
        v.projection = p.projection;
        v.position = cameraPosition;
        v.fieldOfView = 50.0f;
        v.aspect = p.aspect();
        v.nearClip = 0.1f;
        v.farClip = 100.0f;
        return v;
    }
};

}  // namespace DuelTestScene
