#pragma once
// The testers' frame-rate overlay: the average frame rate, the frame rate of a power mean that
// weighs long frames heavily (stutter the average hides), the rendered size and DPI, the
// interstitial timer and the MSAA and cascade settings in force.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine {
template <class C> class FieldBuilder;
namespace UI {
class Text;
}
} // namespace Engine

namespace Morvek::HyperCasual {

class SystemService;

class FpsView : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldBuilder<FpsView>& f);

    // What the overlay shows besides the frame rates.
    struct Readout {
        float screenWidth = 0.0f, screenHeight = 0.0f, urpDpi = 0.0f, interstitialTimer = 0.0f;
        int msaa = 1;
        bool shadowCascaded = false;
    };
    static std::string Format(float averageFps, float spikeFps, const Readout& readout);

    Engine::Handle<Engine::UI::Text> text;
    float spikePower = 8.0f;
    float interpolation = 0.05f;
    Engine::Handle<SystemService> systemService;

    // Smooths one frame's unscaled time into both means.
    void AddFrame(float frameTime);
    float AverageFps() const { return 1.0f / frameTime; }
    float SpikeFps() const;
    bool Visible() const;
    void SetVisible(bool visible);

protected:
    void Update() override;

private:
    float frameTime = 1.0f / 60.0f;
    double frameTimePowered = -1.0; // negative until the first frame; t^8 underflows a float
};

} // namespace Morvek::HyperCasual
