/*
 * Turns a rigidbody's impact into a sound, with volume and pitch taken from logarithms of its mass
 * and speed; quiet impacts are dropped before anything is logged or played.
 */
#include "arena/props/Ground.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/scene/Rigidbody.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

void Ground::DescribeFields(Engine::FieldBuilder<Ground>& f)
{
    f.Field("hitSeName", &Ground::hitSeName)
        .Field("seVolumeBase", &Ground::seVolumeBase)
        .Field("seVolumeFactor", &Ground::seVolumeFactor)
        .Field("sePitchFactor", &Ground::sePitchFactor);
}

float Ground::ImpactVolume(float mass, float speed) const
{
    // With the default fields, mass 10 at speed 10 gives 1000, so -24 + 4 * 3 = -12 dB, just too
    // quiet to play. The cap at 0 limits heavy impacts.
    return std::min(seVolumeBase + seVolumeFactor * std::log10(mass * speed * speed), 0.0f);
}

// With the default factor, mass 1 gives pitch 1.0 and mass 100 gives 1.5.
float Ground::ImpactPitch(float mass) const { return std::log10(mass) * sePitchFactor + 1.0f; }

void Ground::OnCollisionEnter(const Engine::Collision& collision)
{
    if (hitSeName.empty() || !collision.rigidbody) return;
    const float volume = ImpactVolume(collision.rigidbody->mass, collision.relativeVelocity.magnitude());
    // The negated test also drops a NaN volume, which a plain "at or below" test would let
    // through.
    if (!(volume > AudibleVolume)) return;
    const float pitch = Engine::Random::Range(0.8f, 1.2f) * ImpactPitch(collision.rigidbody->mass);
    Engine::Log::Info(fmt::format("Hit {} {}", volume, pitch));
    if (auto* sound = Morvek::HyperCasual::SoundManager::Instance()) sound->PlaySe(hitSeName, volume, false, false, pitch, 0.0f);
}
