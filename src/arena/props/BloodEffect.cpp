/*
 * Passes a material and the play request on to a particle system, and does nothing while that
 * reference is unset.
 */
#include "arena/props/BloodEffect.h"

void BloodEffect::DescribeFields(Engine::FieldBuilder<BloodEffect>& f)
{
    f.Field("particleSystem", &BloodEffect::particleSystem);
}

void BloodEffect::SetMaterial(std::shared_ptr<Engine::Material> material)
{
    if (particleSystem) particleSystem->material = std::move(material);
}

void BloodEffect::Play()
{
    if (particleSystem) particleSystem->Play();
}
