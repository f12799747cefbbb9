#pragma once
// Ambient light, sky gradient and fog distance of the scene. The first enabled one counts;
// without one the renderer's defaults stand.
//
// Content fields: "ambientSky", "ambientGround", "skyZenith", "skyHorizon", "skyGround",
// "fogDistance" (used with the "FOG" keyword).

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace Engine {

class Environment final : public Component {
public:
    static void DescribeFields(FieldBuilder<Environment>& f);

    Color ambientSky = SceneLighting().ambientSky;
    Color ambientGround = SceneLighting().ambientGround;
    Color skyZenith = SkyGradient().zenith;
    Color skyHorizon = SkyGradient().horizon;
    Color skyGround = SkyGradient().ground;
    float fogDistance = SceneLighting().fogDistance;

    static Environment* current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
