/*
 * Connects a button, if one is set, to a handler that goes through the Player objects found and
 * kills those that are not playable.
 */
#include "arena/props/AdditiveDebugMenu.h"

#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"

void AdditiveDebugMenu::DescribeFields(Engine::FieldBuilder<AdditiveDebugMenu>& f)
{
    f.Field("killEnemyButton", &AdditiveDebugMenu::killEnemyButton);
}

void AdditiveDebugMenu::Start()
{
    // The handler is static and the lambda captures nothing, so the subscription holds no pointer
    // to this component.
    if (killEnemyButton) killEnemyButton->onClick.Subscribe([] { OnClickKillEnemy(); });
}

void AdditiveDebugMenu::OnClickKillEnemy()
{
    for (Player* p : Engine::FindObjectsOfType<Player>()) {
        if (!p->Playable()) p->DebugKill();
    }
}
