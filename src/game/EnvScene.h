#pragma once
// Sits at the root of an environment scene: whether the camera clears to a colour or the sky,
// and the unloading of the scene it belongs to.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace Engine {
class Camera;
}

class EnvScene final : public Engine::Component {
public:
    bool useBackgroundColor = false;
    Engine::Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    static void DescribeFields(Engine::FieldBuilder<EnvScene>& f);

    bool UseBackgroundColor() const { return useBackgroundColor; }
    Engine::Color BackgroundColor() const { return backgroundColor; }

    // The camera clears to the background colour, or with the sky.
    void ApplyBackground(Engine::Camera& camera) const;
    // Hides every root object of this environment's scene at once, logs logPrefix + the scene's
    // name and unloads the scene (objects go at the end of the frame).
    void UnloadOwnScene(const char* logPrefix);
};
