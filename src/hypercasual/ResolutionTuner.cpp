/*
 * OnLevelFrame and OnLevelStart turn a level's time and frame count into an average frame time for
 * TryChangeResolution, which draws a new quality and hands it to TryApplyResolution. That skips a
 * choice that changes nothing; otherwise it calls ApplyResolution, updates the record and saves.
 * Settings and record are held by reference and must outlive the tuner. ReadScreen has to run
 * before any scale is computed, which the constructor and FollowDisplay see to.
 */
#include "hypercasual/ResolutionTuner.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

namespace Morvek::HyperCasual {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The candidate whose shadow map is the smallest still above the longer side, else the largest.
int ChooseQualityIndex(const std::vector<std::shared_ptr<Engine::RenderQualityAsset>>& assets, float longerSide)
{
    int above = -1;
    for (size_t i = 0; i < assets.size(); ++i) {
        if (!assets[i]) continue;
        const int r = assets[i]->quality.shadowResolution;
        if (static_cast<float>(r) > longerSide &&
            (above < 0 || r < assets[static_cast<size_t>(above)]->quality.shadowResolution))
            above = static_cast<int>(i);
    }
    // Stays -1 when no map exceeds the side, and ApplyResolution then turns to LargestQuality.
    // Maps of 1024, 2048 and 4096 give the 2048 one for a side of 1920, and -1 for a side of 5000.
    return above;
}

const Engine::RenderQualityAsset* LargestQuality(const std::vector<std::shared_ptr<Engine::RenderQualityAsset>>& assets)
{
    const Engine::RenderQualityAsset* largest = nullptr;
    for (const auto& a : assets) {
        if (a && (!largest || a->quality.shadowResolution > largest->quality.shadowResolution)) largest = a.get();
    }
    // Null only when the list holds no asset at all; the caller then uses the default quality.
    return largest;
}

} // namespace

ResolutionTuner::ResolutionTuner(const ResolutionSettings& settings, SystemServiceSaveData& record,
                                 std::function<void()> save)
    : settings(settings), record(record), save(std::move(save))
{
    ReadScreen();
}

void ResolutionTuner::ReadScreen()
{
    // Sizes of at least 1 and a positive DPI keep the divisions in UncappedScale and CalcResoScore
    // defined.
    physicalWidth = std::max(1, Engine::Application::displayWidth());
    physicalHeight = std::max(1, Engine::Application::displayHeight());
    physicalDpi = Engine::Application::screenDpi() > 0.0f ? Engine::Application::screenDpi() : 96.0f;
}

// Folds samples and cascades into one DPI-like number. With the default settings, 200 DPI at 4
// samples counts as about 238, and as about 250 with cascades.
float ResolutionTuner::CalcScoreDpi(float dpi, int msaa, bool shadowCascaded) const
{
    return std::pow(static_cast<float>(msaa), settings.resoScoreMsaaPower) * dpi *
           (shadowCascaded ? settings.resoScoreCascadeFactor : 1.0f);
}

// The frame rate counts in full, quality only through a small power: with the default premium of
// 0.1, doubling the quality raises the score by about 7 percent.
float ResolutionTuner::CalcResoScore(float fps, float dpi, int msaa, bool shadowCascaded, float maxFps) const
{
    return fps / maxFps * std::pow(CalcScoreDpi(dpi, msaa, shadowCascaded) / physicalDpi, settings.resolutionPremium);
}

// Takes exactly one step, giving up cascades first, then halving the samples, then lowering the
// DPI. There is no lower limit here; minVmin sets it when the DPI is turned into a scale.
void ResolutionTuner::DownResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const
{
    if (shadowCascadeEnabled)
        shadowCascadeEnabled = false;
    else if (msaa > 1)
        msaa /= 2;
    else
        dpi /= 1.1f;
}

// Climbs in the reverse order: DPI up to the display's own, then samples up to 4, then cascades if
// the settings allow them. At the top nothing changes, so the step up equals the present quality.
void ResolutionTuner::UpResolution(float& dpi, int& msaa, bool& shadowCascadeEnabled) const
{
    if (dpi < physicalDpi)
        dpi = std::min(dpi * 1.1f, physicalDpi);
    else if (msaa < 4)
        msaa *= 2;
    else if (!shadowCascadeEnabled && settings.shadowCascadeEnabled)
        shadowCascadeEnabled = true;
}

// On a 1080 x 1920 display of 400 DPI, a request for 100 gives 0.25, or 270 pixels on the shorter
// side. With minVmin at 480 that is raised to 480 / 1080, about 0.444. The result can exceed 1, so
// callers cap it.
float ResolutionTuner::UncappedScale(float dpi) const
{
    const float c = dpi / physicalDpi;
    const auto shorter = static_cast<float>(std::min(physicalWidth, physicalHeight));
    return c * shorter < static_cast<float>(settings.minVmin) ? static_cast<float>(settings.minVmin) / shorter : c;
}

// The same capped product that ApplyResolution returns, which lets TryApplyResolution compare a
// request with the recorded DPI before touching the screen.
float ResolutionTuner::DpiInForce(float dpi) const { return physicalDpi * std::min(UncappedScale(dpi), 1.0f); }

float ResolutionTuner::ApplyResolution(float dpi, int msaa, bool shadowCascadeEnabled)
{
    const auto w0 = static_cast<float>(physicalWidth);
    const auto h0 = static_cast<float>(physicalHeight);
    const float c = UncappedScale(dpi);
    const float s = std::min(c, 1.0f);

    // The shadow map suits the size really rendered: above full scale that is the display's.
    const int index = ChooseQualityIndex(settings.urpAssets, s * std::max(w0, h0));
    const Engine::RenderQualityAsset* asset =
        index >= 0 ? settings.urpAssets[static_cast<size_t>(index)].get() : LargestQuality(settings.urpAssets);
    if (!asset)
        Engine::Log::Error("ResolutionSettings: no render quality asset in urpAssets; the default quality is used");
    Engine::RenderQuality quality = asset ? asset->quality : Engine::RenderQuality();
    if (msaa != 1 && msaa != 2 && msaa != 4) msaa = 1;
    quality.msaaSamples = msaa;
    quality.shadowCascades = shadowCascadeEnabled ? 2 : 1;
    quality.shadowDistance =
        shadowDistanceOverride > 0.0f ? shadowDistanceOverride : settings.GetShadowDistance(shadowCascadeEnabled);

    // Rounding up to a multiple of 4 never goes past the display itself.
    const int width = std::min(RoundUp4(static_cast<int>(std::ceil(s * w0))), physicalWidth);
    // Half of a 1366 pixel side is 683, which rounds up to 684.
    const int height = std::min(RoundUp4(static_cast<int>(std::ceil(s * h0))), physicalHeight);
    Engine::Log::Info(fmt::format("SetReso: {}x{} physicalDpi={} settingDpi={} {}x{} scale={} shadow={} msaa={} "
                                  "index={} cascadeS={}",
                                  width, height, physicalDpi, dpi, physicalWidth, physicalHeight, s,
                                  quality.shadowResolution, msaa, index, BoolText(shadowCascadeEnabled)));

    // A desktop window keeps its own full-screen state.
    Engine::Application::SetResolution(width, height, Engine::Application::fullScreen());
    // The screen resolution already carries the reduction; a render scale below 1 would shrink the
    // picture a second time.
    quality.renderScale = 1.0f;
    Engine::RenderPipeline::SetActive(quality);
    // After the cap and the minVmin floor this may differ from the DPI asked for, so callers store
    // the returned value.
    return physicalDpi * s;
}

void ResolutionTuner::TryChangeResolution(double avgFrameTime, bool downOnly)
{
    if (!(avgFrameTime > 0.0)) return;
    const float dpi = record.urpDpi;
    const int msaa = record.msaa;
    const bool cascade = record.shadowCascadeEnabled;
    const auto maxFps = static_cast<float>(Engine::Application::refreshRate().value());
    // Before the first decision there is no history, so the refresh rate and the present DPI stand
    // in for the previous measurement.
    if (record.prevFps <= 0.0f) record.prevFps = maxFps;
    if (record.prevUrpDpi <= 0.0f) record.prevUrpDpi = dpi;

    const auto fps = static_cast<float>(1000.0 / avgFrameTime);
    const float sCur = CalcScoreDpi(dpi, msaa, cascade);
    const float sPrev = CalcScoreDpi(record.prevUrpDpi, record.prevMsaa, record.prevShadowCascadeEnabled);
    // When the quality did not rise since the last decision, the slope only decays.
    record.dFpsPerReso *= 1.0f - settings.fpsResoRatioUpdate;
    // Blends the newly measured slope into the old one; the test also rules out division by zero.
    // With a ratio of 0.5 and an old slope of -0.3, going from score 200 to 220 while falling from
    // 60 to 50 fps measures -0.5, so the result is -0.15 - 0.25 = -0.4.
    if (sCur - sPrev > 0.0f)
        record.dFpsPerReso += settings.fpsResoRatioUpdate * (fps - record.prevFps) / (sCur - sPrev);

    float dDpi = dpi;
    int dMsaa = msaa;
    bool dCascade = cascade;
    DownResolution(dDpi, dMsaa, dCascade);
    // Cascades can be passed as false because DownResolution leaves them off in each of its
    // branches.
    const float sDown = CalcScoreDpi(dDpi, dMsaa, false);
    float uDpi = dpi;
    int uMsaa = msaa;
    bool uCascade = cascade;
    UpResolution(uDpi, uMsaa, uCascade);
    const float sUp = CalcScoreDpi(uDpi, uMsaa, uCascade);

    // Extends the present frame rate along the learned slope: at -0.4 fps per point, a step 20
    // points down predicts 8 fps more.
    const float fDown = fps + record.dFpsPerReso * (sDown - sCur);
    const float fUp = fps + record.dFpsPerReso * (sUp - sCur);
    const float rCur = CalcResoScore(fps, dpi, msaa, cascade, maxFps);
    const float rDown = CalcResoScore(fDown, sDown, dMsaa, false, maxFps);
    const float rUp = CalcResoScore(fUp, sUp, uMsaa, uCascade, maxFps);
    // A predicted frame rate below zero has no weight (a negative base has no real power).
    const auto weight = [this](float r) { return std::pow(std::max(r, 0.0f), settings.resoScorePower); };
    // The high power sharpens small differences: at 16, a score of 0.9 weighs about 0.19 against 1
    // for a score of 1.
    const float wDown = weight(rDown);
    const float wCur = weight(rCur);
    const float wUp = weight(rUp);

    // The weights lie end to end as down, current, up. With 1, 2 and 1, a draw of 0.5 steps down,
    // 2.5 stays and 3.5 steps up.
    const float x = Engine::Random::Range(0.0f, wDown + wCur + wUp);
    float newDpi = dpi;
    int newMsaa = msaa;
    bool newCascade = cascade;
    // With downOnly set, a draw that falls in the up range keeps the present quality.
    if (x < wDown) {
        newDpi = sDown;
        newMsaa = dMsaa;
        newCascade = false;
    } else if (!(x < wDown + wCur) && !downOnly) {
        newDpi = sUp;
        newMsaa = uMsaa;
        newCascade = uCascade;
    }
    // Stores the quality that was measured, not the one chosen. This must precede
    // TryApplyResolution, whose save would otherwise write out the older history.
    record.prevFps = fps;
    record.prevUrpDpi = dpi;
    record.prevMsaa = msaa;
    record.prevShadowCascadeEnabled = cascade;
    TryApplyResolution(newDpi, newMsaa, newCascade, fps);
}

void ResolutionTuner::TryApplyResolution(float newDpi, int newMsaa, bool newShadowCascadeEnabled, float fps)
{
    // A request above full scale (the quality score of a step in samples or cascades) is compared
    // by the DPI it would put in force, so a choice that changes nothing is not applied again.
    if (DpiInForce(newDpi) == record.urpDpi && newMsaa == record.msaa &&
        newShadowCascadeEnabled == record.shadowCascadeEnabled)
        return;
    const float oldDpi = record.urpDpi;
    record.urpDpi = ApplyResolution(newDpi, newMsaa, newShadowCascadeEnabled);
    Engine::Log::Info(fmt::format("TryApplyResolution: fps={:.2f} dpi: {} -> {} aa: {} -> {} shadow: {} -> {}", fps,
                                  oldDpi, record.urpDpi, record.msaa, newMsaa, BoolText(record.shadowCascadeEnabled),
                                  BoolText(newShadowCascadeEnabled)));
    // Assigned only after the log line, which still needs the old values.
    record.msaa = newMsaa;
    record.shadowCascadeEnabled = newShadowCascadeEnabled;
    if (save) save();
}

void ResolutionTuner::OnLevelFrame(float levelTime, int levelFrames, float deltaTime)
{
    const float threshold = settings.resolutionUpdateTimeThreshold;
    // True in the one frame that crosses the threshold. With a threshold of 8, a level time of
    // 7.99 and a frame of 0.02 pass; in the next frame the time is 8.01 and the first test fails.
    if (levelTime < threshold && levelTime + deltaTime >= threshold && levelFrames > 0)
        TryChangeResolution(levelTime * 1000.0 / levelFrames, true);
}

void ResolutionTuner::OnLevelStart(float levelTime, int levelFrames)
{
    // A level shorter than the threshold is too brief a sample and leads to no decision; the frame
    // count test guards the division below.
    if (levelTime < settings.resolutionUpdateTimeThreshold || levelFrames <= 0) return;
    const double avgFrameTime = levelTime * 1000.0 / levelFrames;
    // Between levels the quality may move either way, whereas the check during a level can only
    // lower it.
    TryChangeResolution(avgFrameTime, false);
    Engine::Log::Info(fmt::format("LevelStart: t={:.3f} avgFrameTime={:.2f}", levelTime, avgFrameTime));
}

void ResolutionTuner::FollowDisplay()
{
    if (Engine::Application::displayWidth() == physicalWidth && Engine::Application::displayHeight() == physicalHeight)
        return;
    // The new size has to be read first, since ApplyResolution scales from these fields. The
    // recorded DPI may change as well, because the cap and the minVmin floor depend on the
    // display.
    ReadScreen();
    record.urpDpi = ApplyResolution(record.urpDpi, record.msaa, record.shadowCascadeEnabled);
}

void ResolutionTuner::SetShadowDistanceOverride(float value)
{
    // Kept in the field so that later ApplyResolution calls honour it too. Zero or less returns to
    // the distance from the settings, and the rest of the active quality stays as it is.
    shadowDistanceOverride = value;
    Engine::RenderQuality quality = Engine::RenderPipeline::Active();
    quality.shadowDistance = shadowDistanceOverride > 0.0f ? shadowDistanceOverride
                                                           : settings.GetShadowDistance(record.shadowCascadeEnabled);
    Engine::RenderPipeline::SetActive(quality);
}

} // namespace Morvek::HyperCasual
