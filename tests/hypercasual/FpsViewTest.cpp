// The FPS overlay's two means: one long frame barely moves the average but shows in the power
// mean, and the readout's layout.

#include "hypercasual/FpsView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using Morvek::HyperCasual::FpsView;

TEST(FpsView, AStutterShowsInTheSpikeRateWhileTheAverageHardlyMoves)
{
    Engine::World::Reset(1);
    FpsView* view = Engine::SceneObject::Create("FpsView")->AddComponent<FpsView>();
    for (int i = 0; i < 200; ++i)
        view->AddFrame(1.0f / 60.0f);
    EXPECT_NEAR(view->AverageFps(), 60.0f, 0.01f);
    EXPECT_NEAR(view->SpikeFps(), 60.0f, 0.01f);
    view->AddFrame(0.1f); // one frame of a tenth of a second
    EXPECT_GT(view->AverageFps(), 45.0f);
    EXPECT_LT(view->SpikeFps(), 16.0f);
    // A negative smoothing factor freezes both means instead of running them away.
    view->interpolation = -0.5f;
    const float spike = view->SpikeFps();
    view->AddFrame(1.0f);
    EXPECT_FLOAT_EQ(view->SpikeFps(), spike);
    Engine::World::Reset(1);
}

TEST(FpsView, TheReadoutListsRatesSizeDpiTimerSamplesAndCascades)
{
    FpsView::Readout r;
    r.screenWidth = 856.0f;
    r.screenHeight = 480.0f;
    r.urpDpi = 64.0f;
    r.interstitialTimer = 12.34f;
    r.msaa = 2;
    r.shadowCascaded = true;
    EXPECT_EQ(FpsView::Format(58.04f, 31.96f, r), "AVG: 58.0\nSPK: 32.0\n856x480(64)\nadT: 12.3\naa2 cs1");
}
