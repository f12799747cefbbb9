/*
 * Sets how a camera clears for one environment and takes down the scene that environment lives in.
 */
#include "game/EnvScene.h"

#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void EnvScene::DescribeFields(Engine::FieldBuilder<EnvScene>& f)
{
    f.Field("useBackgroundColor", &EnvScene::useBackgroundColor).Field("backgroundColor", &EnvScene::backgroundColor);
}

void EnvScene::ApplyBackground(Engine::Camera& camera) const
{
    if (useBackgroundColor) {
        camera.clearFlags = Engine::ClearMode::SolidColor;
        camera.backgroundColor = backgroundColor;
    } else {
        // backgroundColor stays as it was, since only the solid colour mode sets it.
        camera.clearFlags = Engine::ClearMode::Sky;
    }
}

void EnvScene::UnloadOwnScene(const char* logPrefix)
{
    const Engine::Scene owner = gameObject().scene();
    // Unloading removes objects only at the frame's end, so without this they could still show
    // this frame.
    for (Engine::SceneObject* root : owner.GetRootObjects())
        root->SetActive(false);
    Engine::Log::Info(logPrefix + owner.name());
    Engine::SceneManager::UnloadScene(owner);
}
