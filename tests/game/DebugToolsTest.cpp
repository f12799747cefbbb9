// The testers' tools in the real game: the hidden tap code opens the debug menu over the duel,
// its switches show the FPS view and the level buttons, a level button jumps a level, and the
// frame is rendered at the resolution the tuner put in force. The PNGs are kept in artifacts/.

#include "../engine/core/LogCapture.h"
#include "ScreenshotFixture.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "hypercasual/DebugMenuBase.h"
#include "hypercasual/FpsView.h"
#include "hypercasual/SystemService.h"

#include <string>

namespace {

using Morvek::HyperCasual::SystemService;

class DebugToolsTest : public ScreenshotFixture {
protected:
    SystemService& Service() { return *Engine::FindObjectOfType<SystemService>(); }
    Engine::SceneObject& Canvas() { return *Service().gameObject().Find("Canvas"); }

    // One tap in the middle of each digit's cell of the 3 x 3 keypad (1 bottom left).
    void TapCode(const std::string& digits)
    {
        for (const char d : digits) {
            const int i = d - '1';
            Tap({(static_cast<float>(i % 3) + 0.5f) * kShotWidth / 3.0f,
                 (static_cast<float>(i / 3) + 0.5f) * kShotHeight / 3.0f});
        }
        RunTaps();
    }
    void TapOn(const Engine::SceneObject& object)
    {
        const PixelRect r = ScreenRect(object);
        Tap({static_cast<float>(r.x0 + r.x1) / 2.0f, static_cast<float>(r.y0 + r.y1) / 2.0f});
        RunTaps();
    }
    void RunTaps()
    {
        TickUntil([this] { return scripted.empty(); });
        Frames(1);
    }
    // Bright pixels (text) inside an element's rectangle.
    static int BrightPixels(const Engine::Image& shot, const Engine::SceneObject& o)
    {
        return CountPixels(shot, o, [](Engine::Color c) { return c.r + c.g + c.b > 2.2f; });
    }
};

TEST_F(DebugToolsTest, TheHiddenCodeOpensTheMenuWhoseSwitchesShowTheFpsViewAndTheLevelButtons)
{
    Frames(10);
    TapCode("7931");
    EXPECT_EQ(Service().GetDebugMenu(), nullptr);
    TapCode("5");
    Morvek::HyperCasual::DebugMenuBase* menu = Service().GetDebugMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Visible());
    EXPECT_TRUE(Canvas().GetComponent<Engine::UI::Canvas>()->enabled());

    Engine::SceneObject& panel = *menu->gameObject().Find("Root/Panel");
    EXPECT_EQ(panel.Find("Resolution")->GetComponent<Engine::UI::Text>()->text, "1280 x 720 96dpi");
    EXPECT_NE(panel.Find("TestGroups")->GetComponent<Engine::UI::Text>()->text.find("4: InterstitialInterval_"),
              std::string::npos);
    const Engine::Image shot = Shot("debug_menu");
    // Every caption and button label is drawn, light on the dark panel.
    for (const char* label : {"Title", "Versions", "Resolution", "TestGroups", "FpsToggle/Label", "Close/Label",
                              "ResetSaveData/Label", "MediationDebugger/Label"})
        EXPECT_GT(BrightPixels(shot, *panel.Find(label)), 40) << label;

    TapOn(*panel.Find("FpsToggle"));
    TapOn(*panel.Find("LvMoveToggle"));
    EXPECT_TRUE(Service().FpsViewEnabled());
    EXPECT_TRUE(Service().LevelMoveDebugEnabled());
    TapOn(*panel.Find("Close"));
    EXPECT_FALSE(menu->Visible());

    Frames(30);
    Morvek::HyperCasual::FpsView* fps = Service().GetFpsView();
    ASSERT_NE(fps, nullptr);
    const std::string& readout = fps->text->text;
    EXPECT_EQ(readout.rfind("AVG: 60.0\nSPK: 60.0\n1280x720(96)\nadT: ", 0), 0u) << readout;
    const Engine::Image overlay = Shot("fps_view");
    EXPECT_GT(BrightPixels(overlay, fps->text->gameObject()), 200);

    // The next-level button starts a round on the next level at once.
    const int before = Driver().LevelIndex();
    TapOn(*Canvas().Find("LevelButtons/Next"));
    EXPECT_TRUE(TickUntil([&] { return Driver().LoadedLevelIndex() == before + 1; }, 120));
    TapOn(*Canvas().Find("LevelButtons/Prev"));
    EXPECT_TRUE(TickUntil([&] { return Driver().LoadedLevelIndex() == before; }, 120));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Main::LevelIndexKey, -1), before);
}

TEST_F(DebugToolsTest, TheStoredResolutionIsWhatTheFrameIsRenderedAt)
{
    // A record tuned down to a third of the display's 96 dpi: the shorter side stops at 480.
    Morvek::HyperCasual::SystemServiceSaveData record(32.0f, false);
    record.msaa = 2;
    record.testGroupAssigned = true;
    Engine::PlayerPrefs::SetString(SystemService::SaveDataKey, Morvek::HyperCasual::SaveDataToJson(record));
    LogCapture log;
    OpenScene();
    Frames(2);
    const Engine::Image shot = Shot("tuned_down");
    EXPECT_EQ(shot.width, 856);
    EXPECT_EQ(shot.height, 480);
    EXPECT_EQ(renderer->stats().sceneWidth, 856);
    EXPECT_EQ(renderer->stats().sceneSamples, 2);
    EXPECT_FLOAT_EQ(Service().ScreenDpi(), 64.0f) << "the DPI in force is stored";
    bool logged = false;
    for (const auto& [type, line] : log.entries)
        logged |= line.rfind("SetReso: 856x480 physicalDpi=96 settingDpi=32", 0) == 0;
    EXPECT_TRUE(logged);
}

} // namespace
