#pragma once
// Base of the components that draw: while live they are listed, and the render system asks
// each for its draw items once per camera. The camera's axes are given for camera-facing
// geometry (lines, particles), which is rebuilt per camera.

#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace Engine {

struct DrawContext {
    Vector3 eye;  // world position of the camera
    Vector3 right, up;  // world axes of the camera
};

class RenderComponent : public Component {
public:
    // Appends this component's items; world matrices come from its transform.
    virtual void AppendDrawItems(const DrawContext& context, std::vector<DrawItem>& out) = 0;

    // Live render components in the order they became live.
    static std::span<RenderComponent* const> live();

protected:
    // Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
