/*
 * Registers the render components by name with the scene's component types, then the render asset
 * kinds.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Environment.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RenderAssets.h"
#include "engine/scene/FieldTable.h"

void Engine::RegisterRenderTypes()
{
    // The string is the name content uses, independent of the C++ class name. Renaming a class can
    // leave it alone; changing the string breaks content that uses the old name.
    RegisterComponentType<Camera>("Camera");
    RegisterComponentType<MeshFilter>("MeshFilter");
    RegisterComponentType<MeshRenderer>("MeshRenderer");
    RegisterComponentType<ParticleSystem>("ParticleSystem");
    RegisterComponentType<Light>("Light");
    RegisterComponentType<Environment>("Environment");
    RegisterComponentType<LineRenderer>("LineRenderer");
    RegisterRenderAssetKinds();
}
