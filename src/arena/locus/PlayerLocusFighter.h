#pragma once
// A fighter as the path drawer sees it: its blade, its facing, and the bodies of the others.

#include "arena/locus/LocusFighter.h"
#include "fighters/Player.h"

class PlayerLocusFighter final : public LocusFighter {
public:
    explicit PlayerLocusFighter(const Player& player) : player(player) {}

    Engine::Vector3 SwordHandPosition() const override { return player.SwordHandPosition(); }
    Engine::Vector3 SwordTipPosition() const override { return player.SwordTipPosition(); }
    Engine::SceneObject* SwordObject() const override { return player.SwordObject(); }
    bool ToRight() const override { return player.ToRight(); }
    bool IsOpponentBody(const Engine::Rigidbody* body) const override
    {
        const Player* owner = Player::GetOwner(body);
        return owner && owner != &player;
    }

private:
    const Player& player;
};
