// The resolution tuner on a constructed display and frame-rate sequences: what it renders at,
// which way its decisions may go, and that a machine's frame rate settles it.

#include "../engine/core/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/render/RenderPipeline.h"
#include "hypercasual/ResolutionTuner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Morvek::HyperCasual::ResolutionSettings;
using Morvek::HyperCasual::ResolutionTuner;
using Morvek::HyperCasual::SystemServiceSaveData;

namespace {

// A settings record at a quality, with the memory of the previous decision.
SystemServiceSaveData Record(float dpi, int msaa, bool cascades = false, float prevFps = 0.0f, float prevDpi = 0.0f,
                             int prevMsaa = 0, float slope = 0.0f)
{
    SystemServiceSaveData r(dpi, cascades);
    r.msaa = msaa;
    r.prevFps = prevFps;
    r.prevUrpDpi = prevDpi;
    r.prevMsaa = prevMsaa;
    r.dFpsPerReso = slope;
    return r;
}

std::shared_ptr<Engine::RenderQualityAsset> Quality(int shadowResolution)
{
    Engine::RenderQuality q;
    q.shadowResolution = shadowResolution;
    q.renderScale = 0.5f; // the tuner renders at the screen size it sets, never through this
    return std::make_shared<Engine::RenderQualityAsset>(q);
}

class ResolutionTunerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.urpAssets = {Quality(1024), Quality(2048), Quality(4096), Quality(2048)};
        Engine::Random::InitState(7);
        Display(1280, 720, 96.0f);
    }
    void TearDown() override { Engine::Application::SetDisplay(1280, 720, 96.0f, {60, 1}); }

    void Display(int width, int height, float dpi)
    {
        Engine::Application::SetDisplay(width, height, dpi, {60, 1});
        tuner.ReadScreen();
    }
    // The score of the quality in force: what "better" means to the tuner.
    float Score() const { return tuner.CalcScoreDpi(record.urpDpi, record.msaa, record.shadowCascadeEnabled); }

    ResolutionSettings settings;
    SystemServiceSaveData record = Record(96.0f, 1);
    int saves = 0;
    ResolutionTuner tuner{settings, record, [this] { ++saves; }};
};

TEST_F(ResolutionTunerTest, AppliedQualitySetsTheScreenSizeScaleCappedAtOneAndTheShorterSideAtLeast480)
{
    struct Case {
        int width, height;
        float physicalDpi, dpi;
        int expectWidth, expectHeight;
        float expectDpi;
    };
    const Case cases[] = {
        {1080, 2340, 400.0f, 250.0f, 676, 1464, 250.0f},  // 0.625: ceilings 675 and 1463, up to multiples of 4
        {1080, 2340, 200.0f, 250.0f, 1080, 2340, 200.0f}, // never above the display
        {1280, 720, 96.0f, 40.0f, 856, 480, 64.0f},       // raised so the shorter side is 480
        {800, 400, 96.0f, 40.0f, 800, 400, 96.0f},        // 480 would exceed the display: scale 1
        {1283, 721, 96.0f, 96.0f, 1283, 721, 96.0f},      // rounding up stops at the display's pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.dpi << " dpi");
        Display(c.width, c.height, c.physicalDpi);
        EXPECT_FLOAT_EQ(tuner.ApplyResolution(c.dpi, 1, false), c.expectDpi);
        EXPECT_EQ(Engine::Application::screenWidth(), c.expectWidth);
        EXPECT_EQ(Engine::Application::screenHeight(), c.expectHeight);
        EXPECT_EQ(Engine::RenderPipeline::Active().renderScale, 1.0f);
    }
}

TEST_F(ResolutionTunerTest, AppliedQualityPicksTheShadowMapAboveTheLongerSideAndSetsSamplesAndCascades)
{
    LogCapture log;
    struct Case {
        int width, height, msaa;
        bool cascades;
        int expectShadow, expectSamples, expectCascades;
        float expectDistance;
        const char* expectIndex;
    };
    const Case cases[] = {
        {1280, 720, 4, false, 2048, 4, 1, 64.0f, "index=1"}, // first of the equal 2048s
        {960, 540, 2, true, 1024, 2, 2, 256.0f, "index=0"},
        {4096, 2160, 3, false, 4096, 1, 1, 64.0f, "index=-1"}, // none above 4096: the largest; msaa 3 is 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Display(c.width, c.height, 96.0f);
        log.entries.clear();
        tuner.ApplyResolution(96.0f, c.msaa, c.cascades);
        const Engine::RenderQuality& q = Engine::RenderPipeline::Active();
        EXPECT_EQ(q.shadowResolution, c.expectShadow);
        EXPECT_EQ(q.msaaSamples, c.expectSamples);
        EXPECT_EQ(q.shadowCascades, c.expectCascades);
        EXPECT_FLOAT_EQ(q.shadowDistance, c.expectDistance);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_NE(log.entries[0].second.find(c.expectIndex), std::string::npos) << log.entries[0].second;
    }
    // Asked for more than full scale, the shadow map still suits the pixels really rendered.
    Display(1280, 720, 96.0f);
    tuner.ApplyResolution(250.0f, 1, false);
    EXPECT_EQ(Engine::RenderPipeline::Active().shadowResolution, 2048);

    Display(1080, 2340, 400.0f);
    log.entries.clear();
    tuner.ApplyResolution(250.0f, 1, false);
    EXPECT_EQ(log.entries.at(0).second,
              "SetReso: 676x1464 physicalDpi=400 settingDpi=250 1080x2340 scale=0.625 shadow=2048 msaa=1 index=1 "
              "cascadeS=False");
}

TEST_F(ResolutionTunerTest, StepsGoCascadesThenSamplesThenDpiDownAndDpiThenSamplesThenCascadesUp)
{
    settings.shadowCascadeEnabled = true;
    float dpi = 80.0f;
    int msaa = 1;
    bool cascades = false;
    const float upDpi[] = {88.0f, 96.0f, 96.0f, 96.0f, 96.0f, 96.0f};
    const int upMsaa[] = {1, 1, 2, 4, 4, 4};
    const bool upCascades[] = {false, false, false, false, true, true};
    for (int i = 0; i < 6; ++i) {
        tuner.UpResolution(dpi, msaa, cascades);
        EXPECT_FLOAT_EQ(dpi, upDpi[i]) << i;
        EXPECT_EQ(msaa, upMsaa[i]) << i;
        EXPECT_EQ(cascades, upCascades[i]) << i;
    }
    const int downMsaa[] = {4, 2, 1, 1};
    const float downDpi[] = {96.0f, 96.0f, 96.0f, 96.0f / 1.1f};
    for (int i = 0; i < 4; ++i) {
        tuner.DownResolution(dpi, msaa, cascades);
        EXPECT_FALSE(cascades) << i;
        EXPECT_EQ(msaa, downMsaa[i]) << i;
        EXPECT_FLOAT_EQ(dpi, downDpi[i]) << i;
    }
    // Without permission from the settings, cascades are never switched on.
    settings.shadowCascadeEnabled = false;
    tuner.UpResolution(dpi = 96.0f, msaa = 4, cascades = false);
    EXPECT_FALSE(cascades);
    EXPECT_EQ(ResolutionTuner::RoundUp4(675), 676);
    EXPECT_EQ(ResolutionTuner::RoundUp4(676), 676);
    EXPECT_EQ(ResolutionTuner::RoundUp4(1), 4);
}

TEST_F(ResolutionTunerTest, DownOnlyDecisionsNeverStepUpAtAnyFrameRate)
{
    settings.shadowCascadeEnabled = true;
    for (const float fps : {15.0f, 45.0f, 60.0f, 120.0f}) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << fps << " fps, seed " << seed);
            Engine::Random::InitState(seed);
            record = Record(80.0f, 2, false, 0.0f, 0.0f, 0, -0.5f);
            const float before = Score();
            tuner.TryChangeResolution(1000.0 / fps, true);
            EXPECT_LE(Score(), before + 1e-3f);
            EXPECT_LE(record.msaa, 2);
            EXPECT_FALSE(record.shadowCascadeEnabled);
        }
    }
}

TEST_F(ResolutionTunerTest, AStepUpAtFullScaleKeepsThePhysicalDpiAndRaisesTheSamples)
{
    settings.resoScorePower = 1000.0f; // the best choice wins (scores above 1 here)
    record = Record(96.0f, 1, false, 60.0f, 96.0f, 1);
    tuner.TryChangeResolution(1000.0 / 60.0, false);
    EXPECT_FLOAT_EQ(record.urpDpi, 96.0f);
    EXPECT_EQ(record.msaa, 2);
    EXPECT_EQ(Engine::Application::screenWidth(), 1280);
    EXPECT_EQ(Engine::RenderPipeline::Active().msaaSamples, 2);
    EXPECT_EQ(saves, 1);
    // The measurement and the quality it was taken at are remembered for the next slope.
    EXPECT_FLOAT_EQ(record.prevFps, 60.0f);
    EXPECT_EQ(record.prevMsaa, 1);
}

TEST_F(ResolutionTunerTest, TheStoredQualityWritesAndLogsNothing)
{
    record = Record(90.0f, 2);
    LogCapture log;
    tuner.TryApplyResolution(90.0f, 2, false, 30.0f);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(saves, 0);
    tuner.TryApplyResolution(80.0f, 2, false, 30.0f);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].second, "TryApplyResolution: fps=30.00 dpi: 90 -> 80 aa: 2 -> 2 shadow: False -> False");
}

TEST_F(ResolutionTunerTest, OnlyLevelsThatReachTheThresholdAreMeasured)
{
    settings.resoScorePower = 64.0f; // the best choice wins
    record = Record(96.0f, 2, false, 40.0f, 80.0f, 2);
    // Short levels, and frames that do not cross the threshold, decide nothing.
    tuner.OnLevelStart(7.99f, 400);
    tuner.OnLevelFrame(7.0f, 420, 0.5f);
    tuner.OnLevelFrame(8.0f, 480, 0.5f);
    EXPECT_EQ(saves, 0);
    EXPECT_FLOAT_EQ(record.prevFps, 40.0f);
    // The crossing frame measures the level so far (8 s in 160 frames: 20 fps) and may only go down.
    tuner.OnLevelFrame(7.9f, 158, 0.2f);
    EXPECT_NEAR(record.prevFps, 20.0f, 0.01f);
    EXPECT_EQ(record.msaa, 1);
    EXPECT_EQ(saves, 1);
    LogCapture log;
    tuner.OnLevelStart(10.0f, 300);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().second, "LevelStart: t=10.000 avgFrameTime=33.33");
}

// A machine whose frame time grows with the pixels and samples drawn, capped by the display.
float MachineFps(float screenPixels, int msaa)
{
    const float frameMs = 4.0f + 30.0f * screenPixels / (1280.0f * 720.0f) * (0.8f + 0.2f * static_cast<float>(msaa));
    return std::min(60.0f, 1000.0f / frameMs);
}

TEST_F(ResolutionTunerTest, ASlowMachineSettlesBelowFullQualityAndAFastOneAtIt)
{
    settings.shadowCascadeEnabled = true;
    struct Case {
        float speed; // how much faster than MachineFps
        float minFps;
        bool expectFull;
    };
    for (const Case c : {Case{1.0f, 42.0f, false}, Case{4.0f, 59.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        Engine::Random::InitState(3);
        record = Record(96.0f, 4);
        tuner.ApplyResolution(record.urpDpi, record.msaa, record.shadowCascadeEnabled);
        float fps = 0.0f;
        for (int level = 0; level < 40; ++level) {
            const float pixels =
                static_cast<float>(Engine::Application::screenWidth() * Engine::Application::screenHeight());
            fps = std::min(60.0f, MachineFps(pixels, record.msaa) * c.speed);
            tuner.OnLevelStart(10.0f, static_cast<int>(std::lround(10.0f * fps)));
        }
        EXPECT_GE(fps, c.minFps);
        EXPECT_EQ(Score() >= tuner.CalcScoreDpi(96.0f, 4, false), c.expectFull) << Score();
    }
}

} // namespace
