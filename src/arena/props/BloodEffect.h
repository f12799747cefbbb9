#pragma once
// The holder of a fighter's wound particles: the wound colour is set by material, then played.
// The engine's particle system draws itself, so one reference serves as effect and renderer.

#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <memory>

class BloodEffect final : public Engine::Component {
public:
    Engine::Handle<Engine::ParticleSystem> particleSystem;
    static void DescribeFields(Engine::FieldBuilder<BloodEffect>& f);

    void SetMaterial(std::shared_ptr<Engine::Material> material);
    void Play();
};
