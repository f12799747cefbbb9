#include "game/EnvScene.h"

void EnvScene::DescribeFields(Engine::FieldBuilder<EnvScene>& f)
{
    f.Field("useBackgroundColor", &EnvScene::useBackgroundColor).Field("backgroundColor", &EnvScene::backgroundColor);
}
SD_REGISTER_COMPONENT(EnvScene, "EnvScene");
