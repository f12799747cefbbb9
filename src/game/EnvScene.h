#pragma once
// Sits at the root of an environment scene: whether the camera clears to a colour or the sky.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class EnvScene final : public Engine::Component {
public:
    bool useBackgroundColor = false;
    Engine::Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    static void DescribeFields(Engine::FieldBuilder<EnvScene>& f);

    bool UseBackgroundColor() const { return useBackgroundColor; }
    Engine::Color BackgroundColor() const { return backgroundColor; }
};
