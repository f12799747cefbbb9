#pragma once
// A bare arena for fighters outside the game: a ground, fighters from their templates, and the
// arena's damage dispatch (the victim of a damaging contact takes one step of damage). The
// fighter lab and the tests run their scenarios on it.

#include "engine/physics/scene/Rigidbody.h"
#include "fighters/IArena.h"
#include "fighters/Player.h"

#include <memory>
#include <string_view>
#include <vector>

struct DuelEvents {
    int hits = 0;        // damaging contacts begun (own body and ground included, as the arena sees them)
    std::vector<const Engine::Rigidbody*> hitBodies;  // the other body of each of those; null for the ground
    int stays = 0;       // damaging contacts persisting on another fighter
    int clashes = 0;     // blade-on-blade contacts begun
    int cuts = 0;        // OnDamage calls that cut or killed
    int selfContacts = 0;  // damaging contacts on the sword's own fighter or on no fighter (ignored)
};

class DuelStage final : public IArena {
public:
    // A fresh scene and physics world with a ground whose top is y = 0.
    DuelStage();
    ~DuelStage();
    DuelStage(const DuelStage&) = delete;
    DuelStage& operator=(const DuelStage&) = delete;

    // Spawns a fighter template ("Fighters/Hero") with its pelvis over (x, z), its root scaled by
    // scale; null when missing.
    Player* Spawn(std::string_view prefabPath, float x, std::string_view swordPath = {}, float scale = 1.0f);
    // What the last spawned fighter starts with: a blade material and a helmet, by resource path.
    void Equip(std::string_view bladeMaterialPath, std::string_view helmetPath = {});
    // ManualStart on every spawned fighter, in order.
    void Start();
    // One fixed step: every fighter's control against its opponent, then the physics.
    void Step();
    // Fighters steer against the one after them (the last against the first); a lone fighter faces +x.
    Engine::Vector3 OpponentCenter(size_t index) const;

    const Player::Settings& Settings() const { return settings; }
    Player::Settings& MutableSettings() { return settings; }
    Player* Fighter(size_t index) const { return index < fighters.size() ? fighters[index].get() : nullptr; }
    const DuelEvents& Events() const { return events; }
    // Metres: how far the lowest point of any body over the ground sits below its top after the
    // last step (as drawn; contacts only tell how deep a substep began).
    float DeepestIntoGround() const;
    float Time() const { return time; }

    void OnSwordHit(Player& owner, const Engine::Collision& collision) override;
    void OnSwordStay(Player& owner, const Engine::Collision& collision) override;
    void OnBladeContact(const Engine::Collision& collision) override;

private:
    struct Equipment {
        std::shared_ptr<Engine::Material> bladeMaterial;
        std::shared_ptr<Engine::Prefab> helmet;
    };
    Player::Settings settings;
    std::vector<Engine::Handle<Player>> fighters;
    std::vector<Equipment> equipment;
    DuelEvents events;
    float time = 0.0f;
};
