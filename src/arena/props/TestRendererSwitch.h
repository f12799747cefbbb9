#pragma once
// A rendering check: turns on emission for every shader, then shows the renderer on its own
// object every other frame, so a capture shows whether switching renderers on and off costs.

#include "engine/scene/Component.h"

class TestRendererSwitch final : public Engine::Component {
protected:
    void Awake() override;
    void Update() override;
};
