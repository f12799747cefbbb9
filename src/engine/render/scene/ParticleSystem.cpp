/*
 * Connects a ParticleBurst simulation to a scene object. Play copies the public fields into the
 * burst and emits, Update ages the particles by frame time, and AppendDrawItems rebuilds their
 * billboards for the current camera. Emission and drawing must agree on useWorldSpace, because it
 * decides which space the particle positions are in.
 */
#include "engine/render/scene/ParticleSystem.h"

#include "engine/core/Time.h"

namespace Engine {

namespace {

// Different but repeatable sparks for each emitter.
uint32_t NextSeed()
{
    // Seeds follow construction order: the first emitter gets 0x9E3779B9, the second twice that
    // modulo 2^32, 0x3C6EF372. The multiplier is odd, so seeds do not repeat until the counter
    // wraps.
    static uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

}  // namespace

ParticleSystem::ParticleSystem() : burst_({}, NextSeed()) {}

void ParticleSystem::DescribeFields(FieldBuilder<ParticleSystem>& f)
{
    f.Field("burstCount", &ParticleSystem::burstCount)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("lifetimeRandom", &ParticleSystem::lifetimeRandom)
        .Field("speed", &ParticleSystem::speed)
        .Field("speedRandom", &ParticleSystem::speedRandom)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("capacity", &ParticleSystem::capacity)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useWorldSpace", &ParticleSystem::useWorldSpace)
        .Field("material", &ParticleSystem::material);
}

void ParticleSystem::Play()
{
    // The burst sees the fields only through this copy, so a change to gravity or drag, for
    // example, waits for the next Play.
    ParticleSettings& s = burst_.settings;
    s.lifetime = lifetime;
    s.lifetimeRandom = lifetimeRandom;
    s.speed = speed;
    s.speedRandom = speedRandom;
    s.spreadDegrees = spreadDegrees;
    s.startSize = startSize;
    s.endSize = endSize;
    s.startColor = startColor;
    s.endColor = endColor;
    s.gravity = gravity;
    s.drag = drag;
    s.capacity = capacity;
    const Transform& t = transform();
    // Local particles start at the origin along the local up axis, and the object's matrix places
    // them when drawn. World particles take the object's pose now and do not follow it afterwards.
    if (useWorldSpace) burst_.Emit(burstCount, t.position(), t.up());
    else burst_.Emit(burstCount, Vector3::zero(), Vector3::up());
    playing_ = true;
}

void ParticleSystem::Stop(bool clear)
{
    // Without clear, Update goes on stepping the live particles, as it does not look at playing_.
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::OnEnable()
{
    RenderComponent::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable()
{
    RenderComponent::OnDisable();
    // Clearing here means a reused object starts its next burst with no leftover particles.
    Stop(true);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::AppendDrawItems(const DrawContext& context, std::vector<DrawItem>& out)
{
    if (!material || burst_.aliveCount() == 0) return;
    // Local particles get the camera's axes in their object's space and its matrix.
    const Transform& t = transform();
    // The model matrix will turn these axes again, so they are turned back first. With the object
    // rotated 180 degrees about up, a camera right of (1, 0, 0) becomes (-1, 0, 0) locally and the
    // matrix restores it.
    const Vector3 right = useWorldSpace ? context.right : t.InverseTransformVector(context.right);
    const Vector3 up = useWorldSpace ? context.up : t.InverseTransformVector(context.up);
    burst_.BuildBillboards(mesh_, right, up);
    const Matrix4x4 model = useWorldSpace ? Matrix4x4::identity() : t.localToWorldMatrix();
    out.push_back({&mesh_, 0, material.get(), model, gameObject().layer(), false, false});
}

}  // namespace Engine
