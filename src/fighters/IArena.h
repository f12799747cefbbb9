#pragma once
// What a fighter tells the arena it stands in: sword contacts, for effects, sounds and damage.
// The arena (Level) implements it; the fighters library does not know the arena's type.

namespace Engine {
struct Collision;
}
class Player;

class IArena {
public:
    // A damaging contact of owner's sword began.
    virtual void OnSwordHit(Player& owner, const Engine::Collision& collision) = 0;
    // A damaging contact of owner's sword persists: the arena applies the damage.
    virtual void OnSwordStay(Player& owner, const Engine::Collision& collision) = 0;
    // Two blades began touching.
    virtual void OnBladeContact(const Engine::Collision& collision) = 0;

protected:
    ~IArena() = default;
};
