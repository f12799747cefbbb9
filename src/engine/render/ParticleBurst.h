#pragma once
// A pooled particle emitter: bursts with lifetime, speed, size and colour over life.
// Particles live in a fixed pool; emitting past capacity recycles the oldest.

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Texture2D;

struct ParticleSettings {
    float lifetime = 0.6f;
    float lifetimeRandom = 0.3f;  // fraction of lifetime added at random
    float speed = 3.0f;
    float speedRandom = 0.5f;     // fraction of speed added at random
    float spreadDegrees = 35.0f;  // cone around the emit direction; 180 = every way
    float startSize = 0.12f;
    float endSize = 0.0f;
    Color startColor{1.0f, 0.85f, 0.4f, 1.0f};
    Color endColor{1.0f, 0.3f, 0.05f, 0.0f};
    float gravity = 6.0f;  // m/s² down
    float drag = 1.5f;     // 1/s
    int capacity = 256;
};

class ParticleBurst {
public:
    explicit ParticleBurst(ParticleSettings settings = {}, uint32_t seed = 0x9E3779B9u);

    ParticleSettings settings;
    // Positions are in whatever space the owner draws with (its local space when following a parent).
    void Emit(int count, Vector3 origin, Vector3 direction);
    void Step(float dt);
    void Clear() { alive.clear(); }
    int aliveCount() const { return static_cast<int>(alive.size()); }

    // Camera-facing quads into mesh; right and up are the camera's axes in the same space.
    void BuildBillboards(Mesh& mesh, Vector3 right, Vector3 up) const;

    struct Particle {
        Vector3 position, velocity;
        float age = 0.0f, lifetime = 1.0f;
    };
    const std::vector<Particle>& particles() const { return alive; }

private:
    float Random01();
    std::vector<Particle> alive;
    uint32_t state;
};

// A round dot that fades to nothing at its rim: the usual spark and glow sprite.
std::shared_ptr<Texture2D> MakeSoftDotTexture(int size = 32);

}  // namespace Engine
