#pragma once
// Private to the UI module: GLSL of the canvas programs.

namespace Engine::UI::Gl {

extern const char* const UiVertex;
extern const char* const UiDefaultFragment;
extern const char* const UiDiscBlurFragment;

constexpr int kBlurSampleCount = 256;

}  // namespace Engine::UI::Gl
