#pragma once
// The raycaster of a canvas: hits the raycast-target graphics under the pointer, topmost
// first. Screen-space canvases rank by their sorting order ahead of full-screen raycasters;
// world-space canvases are hit along the ray of their worldCamera.

#include "engine/ui/events/BaseRaycaster.h"

namespace Engine::UI {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

private:
    Canvas* canvas() const;
};

}  // namespace Engine::UI
