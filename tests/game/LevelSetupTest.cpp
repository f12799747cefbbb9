// Level setup on the real scene: the two fighters never share a blade colour.

#include "DuelFixture.h"

#include "arena/LocusDrawer.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/SaveData.h"

TEST_F(DuelFixture, EnemyNeverSharesTheHeroBladeMaterial)
{
    // Level 0's table entry gives the enemy "RedBlade", which is also default enemy colour 0.
    CloseScene();
    SaveData save;
    save.EquipSword("", "RedBlade");
    SaveDataStore::Store(save);
    OpenScene();
    for (int i = 0; i < 3; ++i) runtime.Tick(1.0f / 60.0f);
    auto* drawer = Engine::FindObjectOfType<LocusDrawer>();
    ASSERT_TRUE(drawer && drawer->heroRenderer && drawer->enemyRenderer);
    ASSERT_TRUE(drawer->heroRenderer->material && drawer->enemyRenderer->material);
    EXPECT_EQ(drawer->heroRenderer->material->name, "RedBlade");
    EXPECT_EQ(drawer->enemyRenderer->material->name, "YellowBlade");
}
