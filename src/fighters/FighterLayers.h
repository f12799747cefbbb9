#pragma once
// Each fighter's blade passes through its own body: its bodies share a group of their own, and
// its sword hand ignores that group. A stroke drawn close to the fighter, or a swing that comes
// round behind it, would otherwise be blocked by its own chest and legs. Swords, bodies and
// hands of different fighters still collide, and so does everything with the ground. Any number
// of fighters fit: the layers are left alone.

class Man;
namespace Engine {
class Rigidbody;
}

namespace FighterLayers {

// The group of the fighter with this index (0, 1, ...).
int Group(int fighterIndex);
// Puts the fighter's bodies in its group; a negative index leaves them without one.
void Assign(Man& man, int fighterIndex);
// A dead fighter's bodies stop meeting each other: a limp torso lying on its own arm pressed the
// light arm a tenth of a metre into the ground.
void Fold(Man& man, int fighterIndex);
// A dropped sword keeps the rule of the hand it left: it never meets its fighter's body, which it
// starts inside (the hilt in the hand) and would be flung out of.
void AssignDroppedSword(Engine::Rigidbody& sword, int fighterIndex);

}  // namespace FighterLayers
