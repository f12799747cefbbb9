#pragma once
// Facts about the display the window sits on.

namespace Engine {

struct DisplayInfo {
    int refreshRate = 60;  // Hz; 60 when the display does not say
    float dpi = 96.0f;     // 96 when the display does not say (virtual displays)
    int width = 0;         // desktop size in pixels
    int height = 0;
};

}  // namespace Engine
