#pragma once
// Tunes the rendering resolution (as dots per inch), the MSAA sample count and shadow cascades
// to the frame rate this machine really achieves. After each measured level it learns how the
// frame rate answers to quality, predicts one step down and one step up, scores the three
// choices and draws one with weights that strongly favour the best. The quality in force and
// the learning memory live in the settings record, so a machine keeps its tuning across runs.

#include "hypercasual/ResolutionSettings.h"
#include "hypercasual/SystemServiceSaveData.h"

#include <functional>

namespace Morvek::HyperCasual {

class ResolutionTuner {
public:
    ResolutionTuner(const ResolutionSettings& settings, SystemServiceSaveData& record, std::function<void()> save);

    // The display the frame is shown on: its pixels and dots per inch.
    void ReadScreen();
    int PhysicalWidth() const { return physicalWidth; }
    int PhysicalHeight() const { return physicalHeight; }
    float PhysicalDpi() const { return physicalDpi; }

    // Sets the screen resolution and the active render quality; returns the DPI in force.
    float ApplyResolution(float dpi, int msaa, bool shadowCascadeEnabled);
    // One tuning decision from the average frame time (ms) of a measured stretch.
    void TryChangeResolution(double avgFrameTime, bool downOnly);
    void TryApplyResolution(float newDpi, int newMsaa, bool newShadowCascadeEnabled, float fps);

    float CalcScoreDpi(float dpi, int msaa, bool shadowCascaded) const;
    float CalcResoScore(float fps, float dpi, int msaa, bool shadowCascaded, float maxFps) const;
    void UpResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const;
    void DownResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const;
    static int RoundUp4(int x) { return (x + 3) & ~3; }

    // A frame of the level (levelTime and levelFrames before it is counted): the down-only check
    // in the frame that crosses the threshold.
    void OnLevelFrame(float levelTime, int levelFrames, float deltaTime);
    // A new level starts: a decision on the previous one when it lasted long enough.
    void OnLevelStart(float levelTime, int levelFrames);
    // Re-applies the quality when the window's size changed (full screen, resize).
    void FollowDisplay();

    void SetShadowDistanceOverride(float value);
    void ClearShadowDistanceOverride() { SetShadowDistanceOverride(0.0f); }

private:
    // dpi over the display's, raised so the shorter side keeps minVmin pixels; 1 is full size.
    float UncappedScale(float dpi) const;
    float DpiInForce(float dpi) const;

    const ResolutionSettings& settings;
    SystemServiceSaveData& record;
    std::function<void()> save;
    int physicalWidth = 0;
    int physicalHeight = 0;
    float physicalDpi = 0.0f;
    float shadowDistanceOverride = 0.0f;
};

} // namespace Morvek::HyperCasual
