#pragma once
// A debug panel loaded over the game: its button kills every enemy in the scene at once.

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/widgets/Button.h"

class AdditiveDebugMenu final : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Button> killEnemyButton;
    static void DescribeFields(Engine::FieldBuilder<AdditiveDebugMenu>& f);

    // Every fighter that is not the player's dies; the hero is left alone.
    static void OnClickKillEnemy();

protected:
    void Start() override;
};
