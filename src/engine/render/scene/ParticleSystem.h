#pragma once
// A burst emitter on a scene object: Play emits burstCount particles from the object along its
// up axis, then they age, fall and fade. Particles live in the object's space unless
// useWorldSpace is set, so by default a burst follows its object. Pooled copies replay when
// they are enabled again (playOnAwake), which is how the game reuses spawned effects.
//
// Content fields: "burstCount", "lifetime", "lifetimeRandom", "speed", "speedRandom",
// "spreadDegrees", "startSize", "endSize", "startColor", "endColor", "gravity", "drag",
// "capacity", "playOnAwake", "useWorldSpace", "material".

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/scene/RenderComponent.h"
#include "engine/scene/FieldTable.h"

#include <memory>

namespace Engine {

class ParticleSystem final : public RenderComponent {
public:
    ParticleSystem();
    static void DescribeFields(FieldBuilder<ParticleSystem>& f);

    int burstCount = 30;
    float lifetime = 0.6f;
    float lifetimeRandom = 0.3f;
    float speed = 3.0f;
    float speedRandom = 0.5f;
    float spreadDegrees = 35.0f;
    float startSize = 0.12f;
    float endSize = 0.0f;
    Color startColor{1.0f, 0.85f, 0.4f, 1.0f};
    Color endColor{1.0f, 0.3f, 0.05f, 0.0f};
    float gravity = 6.0f;
    float drag = 1.5f;
    int capacity = 256;
    bool playOnAwake = true;
    bool useWorldSpace = false;
    std::shared_ptr<Material> material;

    // Emits one burst with the current settings (more bursts add up to capacity).
    void Play();
    // Ends playing; live particles fade out unless cleared.
    void Stop(bool clear = false);
    void Clear() { burst_.Clear(); }
    // From Play until Stop or until the last particle of the burst has died.
    bool isPlaying() const { return playing_ && burst_.aliveCount() > 0; }
    int particleCount() const { return burst_.aliveCount(); }

    // Advances the particles; Update calls it with the frame's scaled time.
    void Simulate(float dt) { burst_.Step(dt); }

    void AppendDrawItems(const DrawContext& context, std::vector<DrawItem>& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ParticleBurst burst_;
    Mesh mesh_{"Particles"};
    bool playing_ = false;
};

}  // namespace Engine
