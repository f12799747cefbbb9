#pragma once
// The sun: a directional light shining along its transform's forward axis. The first enabled
// one lights the scene; with none, surfaces get only the ambient light.
//
// Content fields: "color", "intensity", "shadows", "shadowStrength".

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace Engine {

class Light final : public Component {
public:
    static void DescribeFields(FieldBuilder<Light>& f);

    Color color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.85f;  // 0 no darkening, 1 black

    static Light* sun();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
