#pragma once
// The floor: an impact sound whose loudness follows the energy of whatever lands on it and
// whose pitch follows its mass. An empty sound name keeps it silent.

#include "engine/physics/scene/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <string>

class Ground final : public Engine::Component, public Engine::CollisionHandler {
public:
    std::string hitSeName;
    float seVolumeBase = -24.0f;   // dB
    float seVolumeFactor = 4.0f;   // dB per factor 10 of m·v²
    float sePitchFactor = 0.25f;   // per factor 10 of mass
    static void DescribeFields(Engine::FieldBuilder<Ground>& f);

    // Impacts at or below this level are not played.
    static constexpr float AudibleVolume = -12.0f;
    float ImpactVolume(float mass, float speed) const;
    // Before the random factor in [0.8, 1.2].
    float ImpactPitch(float mass) const;

    void OnCollisionEnter(const Engine::Collision& collision) override;
};
