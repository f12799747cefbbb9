// The HUD as a player reads it, from rendered frames of the real game: every caption stands out
// from what is behind it on the day sky and on snow, a defeat tints only the screen's edges under
// one centred caption, and an environment switch never shows a frame without the fighters or
// the HUD. The PNGs are kept in artifacts/.

#include "ScreenshotFixture.h"

#include "arena/Level.h"
#include "engine/render/scene/Environment.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"

#include <fmt/format.h>

namespace {

using Engine::Color;
using Engine::Image;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kCream{1.0f, 0.95f, 0.85f, 1.0f};
// The least contrast for legible text.
constexpr double kLegible = 4.5;

class HudScreenshotTest : public ScreenshotFixture {
protected:
    // A fresh game whose save stands at this level (0-based).
    void StartAtLevel(int levelIndex)
    {
        Engine::PlayerPrefs::SetInt(Main::LevelIndexKey, levelIndex);
        OpenScene();
    }
    // The mean colour of a patch of sky just above the horizon, left of the fighters.
    static Color SkyAboveHorizon(const Image& shot)
    {
        const Engine::Transform& eye = Engine::Camera::main()->transform();
        Engine::Vector3 ahead = eye.forward();
        ahead.y = 0.0f;
        const float horizon =
            Engine::Camera::main()->WorldToScreenPoint(eye.position() + ahead.normalized() * 1000.0f).y;
        Color sum{0.0f, 0.0f, 0.0f, 0.0f};
        int n = 0;
        for (int y = static_cast<int>(horizon) + 15; y < static_cast<int>(horizon) + 45; ++y)
            for (int x = 220; x < 320; ++x, ++n) sum = sum + shot.Pixel(x, y);
        return sum * (1.0f / static_cast<float>(n));
    }
    bool Won() const
    {
        const Level* level = Engine::FindObjectOfType<Main>()->CurrentLevel();
        return level && level->Players()[1]->Dead() && !level->Players()[0]->Dead();
    }
};

TEST_F(HudScreenshotTest, CaptionsStandOutOnTheSkyAndOnSnow)
{
    const struct {
        const char* where;
        int levelIndex;
    } cases[] = {{"sky", 0}, {"snow", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        StartAtLevel(c.levelIndex);
        Main& main = Driver();
        DuelBot bot(main, DuelBot::Strategy::Aim);
        bot.FeedEachFrame(runtime);
        ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
        Frames(10);
        const Image drawing = Shot(fmt::format("hud_{}_drawing", c.where));
        for (const char* caption : {"View/LevelIndex/Label", "View/LevelIndex/Digit0", "View/LevelIndex/Digit1"}) {
            if (!Hud(caption).GetComponent<Engine::UI::Graphic>()->enabled()) continue;
            const CaptionContrast m = MeasureContrast(drawing, caption, kWhite);
            EXPECT_GT(m.facePixels, 150) << caption;
            EXPECT_GE(m.ratio, kLegible) << caption;
        }
        // Mid-swing the blades' glow passes behind the number; the number still reads.
        ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Playing; }));
        double worst = 1e9;
        for (int i = 0; i < 4; ++i) {
            Frames(6);
            worst = std::min(worst, MeasureContrast(Render(), "View/LevelIndex/Digit0", kWhite).ratio);
        }
        EXPECT_GE(worst, kLegible) << "the level number while swords swing";

        ASSERT_TRUE(TickUntil([&] { return MainUi::Instance()->LevelComplete().Visible() && Won(); }, 60 * 60));
        // Early in the pop, while its flash is still bright behind the caption.
        Frames(6);
        const Image won = Shot(fmt::format("hud_{}_level_complete", c.where));
        const CaptionContrast complete = MeasureContrast(won, "View/LevelComplete/Caption", kGold);
        EXPECT_GT(complete.facePixels, 2000);
        EXPECT_GE(complete.ratio, kLegible) << "\"LEVEL COMPLETE\"";
    }
}

TEST_F(HudScreenshotTest, TheHintFingerShowsUntilTheFirstStroke)
{
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
    Frames(20);
    const Image hint = Shot("hint");
    auto* finger = Hud("View/Instruction/Finger").GetComponent<Engine::UI::Graphic>();
    finger->SetEnabled(false);
    const Image noHint = Render();
    finger->SetEnabled(true);
    const PixelRect r = ScreenRect(finger->gameObject());
    int drawn = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (!SamePixel(hint, noHint, x, y)) ++drawn;
    EXPECT_GT(drawn, 1000) << "the finger is on screen";

    DuelBot bot(main, DuelBot::Strategy::Aim);
    bot.FeedEachFrame(runtime);
    Frames(10);
    EXPECT_FALSE(Hud("View/Instruction").activeInHierarchy()) << "the stroke has begun";
}

TEST_F(HudScreenshotTest, DefeatTintsTheEdgesUnderOneCentredCaption)
{
    Main& main = Driver();
    DuelBot bot(main, DuelBot::Strategy::Miss);
    bot.FeedEachFrame(runtime);
    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Playing; }));
    Frames(10);
    main.CurrentLevel()->Players()[0]->DebugKill();
    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Settled; }));
    Frames(10);  // a second after the caption, the red frame has built up
    const Image defeat = Shot("defeat");

    // The red frame tints the edges and leaves the middle of the screen as it was.
    auto* redFrame = Hud("View/RedFrame").GetComponent<Engine::UI::Graphic>();
    ASSERT_TRUE(redFrame->enabled());
    redFrame->SetEnabled(false);
    const Image untinted = Render();
    redFrame->SetEnabled(true);
    int changedInMiddle = 0;
    for (int y = kShotHeight / 4; y < kShotHeight * 3 / 4; ++y)
        for (int x = kShotWidth / 4; x < kShotWidth * 3 / 4; ++x)
            if (!SamePixel(defeat, untinted, x, y)) ++changedInMiddle;
    EXPECT_EQ(changedInMiddle, 0) << "the middle half of the screen is not tinted";
    for (const auto& [x, y] : {std::pair{2, kShotHeight / 2}, {kShotWidth - 3, kShotHeight / 2}, {kShotWidth / 2, 2},
                              {kShotWidth / 2, kShotHeight - 3}}) {
        const Color tinted = defeat.Pixel(x, y), plain = untinted.Pixel(x, y);
        EXPECT_GT(tinted.r - tinted.g, plain.r - plain.g + 0.3f) << "edge pixel " << x << "," << y;
    }

    // "Defeat" is one caption, centred, and reads against what is behind it.
    EXPECT_EQ(MainUi::Instance()->ResultCaption(), "Defeat");
    const CaptionContrast caption = MeasureContrast(defeat, "View/Result/Main", kCream);
    EXPECT_GT(caption.facePixels, 2000);
    EXPECT_GE(caption.ratio, kLegible);
    EXPECT_NEAR((caption.x0 + caption.x1) * 0.5, kShotWidth * 0.5, 4.0);
    EXPECT_NEAR((caption.y0 + caption.y1) * 0.5, kShotHeight * 0.5, 16.0);
    // Nothing of the result draws beyond the caption and its rim: no second, larger copy.
    Hud("View/Result/Main").GetComponent<Engine::UI::Graphic>()->SetEnabled(false);
    const Image noCaption = Render();
    Hud("View/Result/Main").GetComponent<Engine::UI::Graphic>()->SetEnabled(true);
    int strays = 0;
    constexpr int kRim = 8;
    for (int y = 0; y < kShotHeight; ++y)
        for (int x = 0; x < kShotWidth; ++x) {
            const bool nearCaption = x >= caption.x0 - kRim && x < caption.x1 + kRim && y >= caption.y0 - kRim &&
                                     y < caption.y1 + kRim;
            if (!nearCaption && !SamePixel(defeat, noCaption, x, y)) ++strays;
        }
    EXPECT_EQ(strays, 0);
}

TEST_F(HudScreenshotTest, AnEnvironmentSwitchShowsTheFightersAndTheHudInEveryFrame)
{
    const struct {
        const char* name;
        int lastLevelBefore;  // a win here moves on to the next environment
        bool warmSky;         // a dusk glows orange over the horizon; a day is blue
    } cases[] = {{"meadow", 3, false}, {"dusk", 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAtLevel(c.lastLevelBefore);
        Main& main = Driver();
        DuelBot bot(main, DuelBot::Strategy::Aim);
        bot.FeedEachFrame(runtime);
        bool won = false;
        main.onRoundEnd = [&](const std::string& outcome) { won = won || outcome == "win"; };
        ASSERT_TRUE(TickUntil([&] { return won; }, 60 * 60));
        const auto world = [] {
            std::vector<const Engine::Environment*> enabled;
            for (const auto* e : Engine::FindObjectsOfType<Engine::Environment>())
                if (e->enabled()) enabled.push_back(e);
            EXPECT_EQ(enabled.size(), 1u) << "one world at a time";
            return enabled.empty() ? nullptr : enabled.front();
        };
        const Engine::Environment* shownWorld = world();
        int shownArena = main.LoadedLevelIndex();

        // Every frame from the win until the next level is being drawn.
        Shot(fmt::format("transition_{}_0", c.name));
        bool switched = false;
        for (int frame = 0; frame < 600 && !(switched && main.GetState() == Main::State::Drawing); ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            runtime.Tick(1.0f / 60.0f);
            const Level* level = main.CurrentLevel();
            ASSERT_TRUE(level && level->gameObject().activeInHierarchy());
            ASSERT_EQ(level->Players().size(), 2u);
            for (const auto& fighter : level->Players()) {
                const Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(fighter->CenterPosition());
                EXPECT_TRUE(p.z > 0.0f && p.x > 0.0f && p.x < kShotWidth && p.y > 0.0f && p.y < kShotHeight)
                    << "a fighter is out of view";
            }
            const Image shot = Render();
            EXPECT_GT(MeasureContrast(shot, "View/LevelIndex/Digit0", kWhite).facePixels, 150)
                << "the level number is drawn";
            const Engine::Environment* nowWorld = world();
            if (nowWorld != shownWorld) {
                EXPECT_FALSE(switched) << "the world changes once";
                EXPECT_NE(main.LoadedLevelIndex(), shownArena) << "the world changed under the old arena";
                switched = true;
                const Color sky = SkyAboveHorizon(Shot(fmt::format("transition_{}_1", c.name)));
                EXPECT_EQ(sky.r > sky.b + 0.15f, c.warmSky) << sky.r << " " << sky.g << " " << sky.b;
            }
            shownWorld = nowWorld;
            shownArena = main.LoadedLevelIndex();
        }
        EXPECT_TRUE(switched);
        EXPECT_EQ(main.GetState(), Main::State::Drawing);
    }
}

}  // namespace
