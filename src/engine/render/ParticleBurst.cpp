/*
 * Simulates short-lived particles on the CPU and turns them into camera-facing quads. Emit appends
 * particles, Step ages, moves and removes them, and BuildBillboards reads the survivors into a
 * mesh without changing them. The list stays in order of birth, since new particles go to the back
 * and removal keeps the order; that is what lets Emit drop the front one as the oldest.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// A xorshift state of zero would stay zero for good, so seed 0 becomes 1.
ParticleBurst::ParticleBurst(ParticleSettings s, uint32_t seed) : settings(s), state(seed ? seed : 1u)
{
    alive.reserve(static_cast<size_t>(std::max(1, settings.capacity)));
}

float ParticleBurst::Random01()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
}

void ParticleBurst::Emit(int count, Vector3 origin, Vector3 direction)
{
    size_t capacity = static_cast<size_t>(std::max(1, settings.capacity));
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) dir = Vector3::up();
    Quaternion toDir = Quaternion::FromToRotation(Vector3::forward(), dir);
    // The spread sets the lower limit of z: 35 degrees gives z from about 0.82 to 1, 180 degrees
    // gives -1 to 1, the whole sphere.
    float cosSpread = std::cos(Mathf::Clamp(settings.spreadDegrees, 0.0f, 180.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < count; ++i) {
        if (alive.size() >= capacity) alive.erase(alive.begin());
        // Uniform over the spherical cap of the cone.
        float z = 1.0f - Random01() * (1.0f - cosSpread);
        float a = Random01() * 2.0f * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 local{r * std::cos(a), r * std::sin(a), z};
        Particle p;
        p.position = origin;
        p.velocity = (toDir * local) * (settings.speed * (1.0f + settings.speedRandom * Random01()));
        // The floor keeps the division by lifetime in BuildBillboards away from zero.
        p.lifetime = std::max(0.01f, settings.lifetime * (1.0f + settings.lifetimeRandom * Random01()));
        alive.push_back(p);
    }
}

void ParticleBurst::Step(float dt)
{
    if (dt <= 0.0f) return;
    // Exponential decay makes drag independent of the step length: at drag 1.5, two steps of 0.05
    // s damp velocity by the same 0.86 as one of 0.1 s.
    float damping = std::exp(-settings.drag * dt);
    for (Particle& p : alive) {
        p.age += dt;
        p.velocity = p.velocity * damping + Vector3(0.0f, -settings.gravity * dt, 0.0f);
        p.position += p.velocity * dt;
    }
    alive.erase(std::remove_if(alive.begin(), alive.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                alive.end());
}

void ParticleBurst::BuildBillboards(Mesh& mesh, Vector3 right, Vector3 up) const
{
    // The buffers outlive the call, one set per thread, so a rebuild every frame reuses their
    // memory; they must be cleared first.
    static thread_local std::vector<Vector3> positions, normals;
    static thread_local std::vector<Vector2> uvs;
    static thread_local std::vector<Color> colors;
    static thread_local std::vector<uint32_t> indices;
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    Vector3 facing = Vector3::Cross(up, right).normalized() * -1.0f;
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Particle& p : alive) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        float half = 0.5f * Mathf::LerpUnclamped(settings.startSize, settings.endSize, t);
        Color c = Color::Lerp(settings.startColor, settings.endColor, t);
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (const Vector2& k : corners) {
            positions.push_back(p.position + right * (k.x * half) + up * (k.y * half));
            normals.push_back(facing);
            uvs.push_back({k.x * 0.5f + 0.5f, k.y * 0.5f + 0.5f});
            colors.push_back(c);
        }
        // Both triangles run clockwise when right points right and up points up: lower left, upper
        // left, lower right, then lower right, upper left, upper right.
        indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    mesh.MarkDynamic();
    if (positions.empty()) {
        mesh.Clear();
        return;
    }
    // Vertices go first, because the other lists and the indices have to match them.
    mesh.SetVertices(positions);
    mesh.SetNormals(normals);
    mesh.SetUVs(uvs);
    mesh.SetColors(colors);
    mesh.SetTriangles(indices);
}

std::shared_ptr<Texture2D> MakeSoftDotTexture(int size)
{
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->name = "SoftDot";
    float c = 0.5f * static_cast<float>(size - 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre, scaled so the rim falls half a pixel beyond the outermost
            // pixel centres. For size 32, c is 15.5 and the divisor 16; a corner pixel gets d of
            // about 1.37, which clamps to alpha 0.
            float d = Vector2(static_cast<float>(x) - c, static_cast<float>(y) - c).magnitude() / (c + 0.5f);
            float a = Mathf::Clamp01(1.0f - d);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a * a});
        }
    texture->Apply();
    return texture;
}

}  // namespace Engine
