// Hits as a player sees them, drawn offscreen: the moment a part comes off, the kill, and the win
// that follows. Effect pixels are what the picture loses when the particles are left out of the
// same frame. The PNGs are kept in artifacts/.

#include "ScreenshotFixture.h"

#include "arena/Level.h"
#include "engine/render/scene/ParticleSystem.h"
#include "fighters/Player.h"

#include <algorithm>
#include <cmath>

namespace {

using Engine::Color;
using Engine::Image;

struct EffectPixels {
    int count = 0;
    Engine::Vector2 centre; // of the changed pixels, on screen
};

class HitEffectsScreenshotTest : public ScreenshotFixture {
protected:
    // Keeps the frame as artifacts/hits_NAME.png and counts the pixels its particles change.
    EffectPixels EffectShot(const char* name)
    {
        const Image with = Render();
        EXPECT_TRUE(Engine::WritePng(std::string(SD_BINARY_DIR "/artifacts/hits_") + name + ".png", with));
        // The same frame again with the particles left undrawn (they keep their state).
        std::vector<std::pair<Engine::ParticleSystem*, std::shared_ptr<Engine::Material>>> hidden;
        for (Engine::ParticleSystem* p : Engine::FindObjectsOfType<Engine::ParticleSystem>())
            hidden.emplace_back(p, std::exchange(p->material, nullptr));
        const Image without = Render();
        for (auto& [p, material] : hidden)
            p->material = material;
        EffectPixels e;
        for (int y = 0; y < kShotHeight; ++y)
            for (int x = 0; x < kShotWidth; ++x) {
                const Color a = with.Pixel(x, y), b = without.Pixel(x, y);
                if (std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) < 0.15f) continue;
                ++e.count;
                e.centre += Engine::Vector2(static_cast<float>(x), static_cast<float>(y));
            }
        if (e.count > 0) e.centre = e.centre / static_cast<float>(e.count);
        return e;
    }
    Engine::Vector2 OnScreen(Engine::Vector3 world) const
    {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(HitEffectsScreenshotTest, ACutAKillAndTheWinRead)
{
    Main& main = Driver();
    DuelBot bot(main, DuelBot::Strategy::Aim);
    bot.FeedEachFrame(runtime);
    // The first wound of the game: a part cut off (or a fighter killed outright).
    ASSERT_TRUE(TickUntil(
        [&] {
            const Level* level = main.CurrentLevel();
            return level && level->LethalEffects().NextIndex() > 0;
        },
        60 * 60));
    const Level& level = *main.CurrentLevel();
    const Engine::Vector3 woundAt = level.LethalEffects().At(0)->transform().position();
    Frames(4); // the burst has spread
    const EffectPixels cut = EffectShot("cut");
    EXPECT_GT(cut.count, 1500) << "a cut reads at a glance";
    EXPECT_LT((cut.centre - OnScreen(woundAt)).magnitude(), 200.0f) << "at the cut";

    ASSERT_TRUE(TickUntil(
        [&] {
            const Level* l = main.CurrentLevel();
            return l && (l->Players()[0]->Dead() || l->Players()[1]->Dead());
        },
        60 * 60));
    Frames(4);
    const EffectPixels kill = EffectShot("kill");
    EXPECT_GT(kill.count, 1500) << "a kill reads at a glance";

    // Rounds go on until one is won.
    ASSERT_TRUE(TickUntil(
        [&] {
            const Level* l = main.CurrentLevel();
            return main.GetState() == Main::State::Settled && l && l->Players()[1]->Dead() && !l->Players()[0]->Dead();
        },
        60 * 60));
    Frames(40); // the camera has eased onto the result
    EffectShot("win");
}

} // namespace
