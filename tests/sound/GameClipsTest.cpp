// The synthesised clips the game names, played through the real manager on the loopback output.
#include "../engine/audio/AudioTestSupport.h"
#include "engine/core/Paths.h"
#include "sound/ClipManager.h"
#include "sound/SoundChannel.h"
#include "sound/SoundManager.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using Morvek::HyperCasual::SoundManager;

namespace {

// Each name is a file name without its ending under Sounds. A sound missing from this list is not
// checked here, so a new one has to be added by hand.
const char* const GameSounds[] = {
    "sci-fi_weapon_blaster_laser_boom_zap_03",
    "sci-fi_weapon_blaster_laser_boom_zap_08",
    "sci-fi_weapon_blaster_laser_boom_zap_04",
    "hum_electric_light_neon_loop_02",
    "sci-fi_weapon_blaster_laser_fun_04",
    "sci-fi_weapon_laser_small_03",
    "sci-fi_weapon_blaster_laser_boom_01",
    "手持ち花火2",
    "sci-fi_weapon_rifle_laser_shot_02",
    "hum_electric_sparks_interference_loop_01",
    "シーン切り替え2",
    "ui_button_tap",
    "ui_button_accept",
    "ui_button_cancel",
    "ground_impact_thud",
    "bgm_duel_loop",
};

// Runs a real manager on an audio device whose time moves only when a test advances it.
class GameClips : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment variable wins only when it is set and not empty; otherwise the assets
        // made by the build are used.
        const char* env = std::getenv("SD_ASSET_DIR");
        Engine::Paths::SetAssetRoot(env && *env ? env : SD_BINARY_DIR "/assets");
        // The device opens before the manager is made and closes after it is gone, because the
        // manager's channels play on it.
        ASSERT_TRUE(Engine::AudioDevice::Open(false));
        // There are 16 names, well under 64, so no preloaded clip is trimmed before its length is
        // read.
        sound = std::make_unique<SoundManager>(SoundManager::Settings{.clipCacheSize = 64});
        sound->ManualStart();
    }
    void TearDown() override
    {
        sound.reset();
        Engine::AudioDevice::Close();
    }
    void FinishLoads(std::span<const std::string_view> names)
    {
        for (int frame = 0; frame < 5000 && sound->IsAnyClipLoading(names); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Updating by zero seconds lets finished loads be noticed without moving delays, fades
            // or playback on.
            sound->ManualUpdate(0.0f);
        }
        ASSERT_FALSE(sound->IsAnyClipLoading(names));
    }
    void Frames(int count, float seconds)
    {
        for (int i = 0; i < count; ++i) {
            // The device plays first and the manager then updates by the same time, so a change
            // the manager makes is heard from the next frame on.
            Engine::AudioDevice::Advance(seconds);
            sound->ManualUpdate(seconds);
        }
    }
    std::unique_ptr<SoundManager> sound;
};

} // namespace

TEST_F(GameClips, EveryNameTheGamePlaysLoadsAsASound)
{
    const std::vector<std::string_view> names(std::begin(GameSounds), std::end(GameSounds));
    sound->Preload(names);
    FinishLoads(names);
    // A clip that could not be loaded has no length, so the lower limit of 0.02 s catches missing
    // files as well as empty ones.
    for (std::string_view name : names)
        EXPECT_GT(sound->ClipCache()->GetClipLength(name), 0.02f) << name;
}

TEST_F(GameClips, LoopsJoinWithoutAClick)
{
    for (const char* name :
         {"hum_electric_light_neon_loop_02", "hum_electric_sparks_interference_loop_01", "bgm_duel_loop"}) {
        const auto file = Engine::Paths::ResolveAsset(std::string("Sounds/") + name + ".wav");
        const auto audio = Engine::DecodeAudioFile(*file);
        ASSERT_TRUE(audio) << name;
        // Neighbouring samples are compared directly, so the clips must have a single channel; in
        // stereo, neighbours would belong to different sides.
        const std::vector<int16_t>& s = audio->samples;
        // The step across the seam is no bigger than the steps inside the clip.
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        // A loop goes from the last sample straight to the first. If the steps inside reach 300, a
        // seam of 1200 would stand out as a click and fail.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
    }
}

TEST_F(GameClips, SwordHumFollowsPitchAndLevelInTheRecording)
{
    AudioTest::ScratchDir dir;
    const auto file = dir.path / "hum.wav";
    // The hum starts almost silent, at a thousandth of full level, and loops so that it lasts
    // through all three seconds.
    const int channel = sound->PlaySe("hum_electric_light_neon_loop_02", -60.0f, true, false, 0.1f);
    ASSERT_NE(channel, SoundManager::InvalidChannelIndex);
    const std::string_view hum[] = {"hum_electric_light_neon_loop_02"};
    FinishLoads(hum);
    // Recording starts only when the clip is ready, so the file holds the three measured seconds
    // and none of the waiting.
    ASSERT_TRUE(Engine::AudioDevice::StartRecording(file));
    // The blade speeds up: as the arena does, each second brings a higher pitch and level.
    const float pitches[] = {0.5f, 1.0f, 2.0f};
    const float levels[] = {-20.0f, -10.0f, 0.0f};
    for (int step = 0; step < 3; ++step) {
        sound->SetSePitch(channel, pitches[step]);
        sound->SetSeVolume(channel, levels[step]);
        Frames(60, 1.0f / 60.0f);
    }
    Engine::AudioDevice::StopRecording();

    const auto mix = Engine::DecodeAudioFile(file);
    ASSERT_TRUE(mix);
    // Each second is 60 frames of 800 samples, 48000 in all, which lets the slices below be cut by
    // plain counting.
    ASSERT_EQ(mix->Frames(), 3 * 48000);
    double rate[3], level[3];
    for (int step = 0; step < 3; ++step) {
        // The middle of each second, clear of the frame where the change lands.
        const auto part = std::span<const int16_t>(mix->samples).subspan((step * 48000 + 4800) * 2, 38400 * 2);
        rate[step] = AudioTest::CrossingRate(part, 2, 48000);
        level[step] = AudioTest::Rms(part);
    }
    // Only ratios are compared, so the hum's own pitch does not matter: each doubling of the pitch
    // doubles the crossings.
    EXPECT_NEAR(rate[1] / rate[0], 2.0, 0.15);
    EXPECT_NEAR(rate[2] / rate[1], 2.0, 0.15);
    // A rise of 10 dB multiplies the amplitude by about 3.16, whatever level the clip was recorded
    // at.
    EXPECT_NEAR(level[1] / level[0], SoundManager::FromDecibel(10.0f), 0.3);
    EXPECT_NEAR(level[2] / level[1], SoundManager::FromDecibel(10.0f), 0.3);
    EXPECT_GT(level[2], 0.05) << "audible at full level";
}
