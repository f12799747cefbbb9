/*
 * Enables a shader keyword on waking, then flips the enabled state of its object's renderer on
 * each update, if there is one.
 */
#include "arena/props/TestRendererSwitch.h"

#include "engine/render/ShaderKeywords.h"
#include "engine/render/scene/RenderComponent.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"

void TestRendererSwitch::Awake() { Engine::ShaderKeywords::Enable("_EMISSION"); }

void TestRendererSwitch::Update()
{
    if (auto* renderer = GetComponent<Engine::RenderComponent>()) renderer->SetEnabled(!renderer->enabled());
}
