/*
 * Each Update smooths the unscaled frame time into two running means, one of the time itself and
 * one of its spikePower-th power. It then writes both as frame rates into the text component,
 * along with the screen size and the readings of the system service. Smoothing comes before the
 * check for the text, so the means keep moving even when no text is assigned.
 */
#include "hypercasual/FpsView.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Text.h"
#include "hypercasual/SystemService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Morvek::HyperCasual {

void FpsView::DescribeFields(Engine::FieldBuilder<FpsView>& f)
{
    f.Field("text", &FpsView::text)
        .Field("spikePower", &FpsView::spikePower)
        .Field("interpolation", &FpsView::interpolation);
}

std::string FpsView::Format(float averageFps, float spikeFps, const Readout& r)
{
    return fmt::format("AVG: {:.1f}\nSPK: {:.1f}\n{:.0f}x{:.0f}({})\nadT: {:.1f}\naa{} cs{}", averageFps, spikeFps,
                       r.screenWidth, r.screenHeight, r.urpDpi, r.interstitialTimer, r.msaa, r.shadowCascaded ? 1 : 0);
}

void FpsView::AddFrame(float t)
{
    // The negated test turns away NaN as well as zero and negative times; one NaN would stay in
    // both means for good.
    if (!(t > 0.0f)) return;
    const float k = std::max(interpolation, 0.0f);
    const double powered = std::pow(static_cast<double>(t), static_cast<double>(spikePower));
    // The first frame seeds both means outright, so the overlay does not drift in from the 1/60 s
    // default.
    if (frameTimePowered < 0.0) {
        frameTime = t;
        frameTimePowered = powered;
        return;
    }
    frameTime += (t - frameTime) * k;
    frameTimePowered += (powered - frameTimePowered) * k;
}

float FpsView::SpikeFps() const
{
    // Before the first frame the powered mean is -1, which has no real root, so the plain average
    // stands in.
    if (!(frameTimePowered > 0.0)) return AverageFps();
    // With power 8 and interpolation 0.05, a 0.05 s frame after steady 0.01 s ones gives about 29
    // here, while the average still reads 83.
    return static_cast<float>(1.0 / std::pow(frameTimePowered, 1.0 / static_cast<double>(spikePower)));
}

bool FpsView::Visible() const { return text && text->enabled(); }

void FpsView::SetVisible(bool visible)
{
    if (Engine::UI::Text* t = text.get()) t->SetEnabled(visible);
    gameObject().SetActive(visible);
}

void FpsView::Update()
{
    AddFrame(Engine::Time::unscaledDeltaTime());
    Engine::UI::Text* t = text.get();
    if (!t) return;
    Readout r;
    r.screenWidth = static_cast<float>(Engine::Application::screenWidth());
    r.screenHeight = static_cast<float>(Engine::Application::screenHeight());
    // Without the service the readout keeps its defaults and shows DPI 0, aa1 and cs0.
    if (const SystemService* s = systemService.get()) {
        r.urpDpi = s->ScreenDpi();
        r.interstitialTimer = s->InterstitialTimer();
        r.msaa = s->MsaaSamples();
        r.shadowCascaded = s->ShadowCascaded();
    }
    t->SetText(Format(AverageFps(), SpikeFps(), r));
}

} // namespace Morvek::HyperCasual
