#pragma once
// Each fighter's blade passes through its own body: its sword hand and the rest of its ragdoll sit
// on two layers that do not collide. A stroke drawn close to the fighter, or a swing that comes
// round behind it, would otherwise be blocked by its own chest and legs. Swords, bodies and
// hands of different fighters still collide, and so does everything with the ground.

class Man;

namespace FighterLayers {

constexpr int kFirstLayer = 16;
constexpr int kMaxFighters = 8;  // layers 16..31

int BodyLayer(int fighterIndex);
int SwordHandLayer(int fighterIndex);
// Puts the fighter's bodies on its layers; an index outside 0..kMaxFighters-1 keeps the default layer.
void Assign(Man& man, int fighterIndex);

}  // namespace FighterLayers
