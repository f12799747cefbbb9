/*
 * Drives audio sources through the device's static interface and checks the result by source state
 * or by a recorded mix. Game time moves through Advance, so the loopback tests are repeatable
 * without a sound card. The device is one shared state: a test opens it, plays, and closes it
 * again, and the tests without a device count on finding it closed. The last test plays the same
 * cases on the loopback and on the silent output and compares them frame by frame.
 */
#include "engine/audio/AudioDevice.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

using namespace Engine;

namespace {

class LoopbackOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AudioDevice::Open(false));
        ASSERT_EQ(AudioDevice::Current(), AudioDevice::Kind::Loopback);
        // A quarter of a second at 48000 Hz, or 12000 samples; the times expected below follow
        // from this length.
        tone = AudioClip::Create("tone", 48000, 1, AudioTest::Sine(300.0, 0.25, 0.8));
    }
    void TearDown() override
    {
        // Drops the source first, then the clip it may hold, and closes the device once neither is
        // in use here.
        source.reset();
        tone.reset();
        AudioDevice::Close();
    }
    std::shared_ptr<AudioClip> tone;
    std::unique_ptr<AudioSource> source = nullptr;
};

} // namespace

TEST_F(LoopbackOutput, SourcesAdvanceOnlyWithTheGameClock)
{
    source = std::make_unique<AudioSource>();
    source->SetClip(tone);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Play alone moves nothing; the position changes with the next Advance.
    EXPECT_EQ(source->Time(), 0.0f);
    AudioDevice::Advance(0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.1f, 0.005f);
    // 0.1 s and 0.2 s add up to 0.3 s, past the 0.25 s clip.
    AudioDevice::Advance(0.2);
    EXPECT_FALSE(source->IsPlaying()) << "a one-shot stops at its end";

    source->SetLoop(true);
    source->SetPitch(2.0f);
    source->Play();
    AudioDevice::Advance(0.3); // 0.6 s of clip at double speed: 2.4 times round
    EXPECT_TRUE(source->IsPlaying());
    // 2.4 rounds leave 0.4 of the 0.25 s clip, which is 0.1 s.
    EXPECT_NEAR(source->Time(), 0.1f, 0.01f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(LoopbackOutput, VolumeAndPitchStayInRange)
{
    source = std::make_unique<AudioSource>();
    struct Case {
        float volume, expectedVolume;
    };
    // Volume is clamped to 0 through 1, so 3 becomes 1 and -1 becomes 0. NaN has no order to clamp
    // by and has to end up as silence.
    for (Case c : {Case{0.5f, 0.5f}, Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        source->SetVolume(c.volume);
        EXPECT_EQ(source->Volume(), c.expectedVolume) << c.volume;
    }
    // A pitch of zero would never move the source on, so the stored value has to stay above it.
    source->SetPitch(0.0f);
    EXPECT_GT(source->Pitch(), 0.0f);
}

TEST_F(LoopbackOutput, RecordingHoldsTheMixAtTheLevelAndPitchPlayed)
{
    AudioTest::ScratchDir dir;
    const auto file = dir.path / "mix.wav";
    auto loop = AudioClip::Create("loop", 48000, 1, AudioTest::Sine(300.0, 1.0, 0.8));
    source = std::make_unique<AudioSource>();
    source->SetClip(loop);
    source->SetLoop(true);
    source->SetVolume(1.0f);
    ASSERT_TRUE(AudioDevice::StartRecording(file));
    source->Play();
    // Thirty frames of 1/60 s are half a second, 24000 sample frames at 48000 Hz. The second loop
    // adds as many at a new level and pitch, so the recording has two halves to compare.
    for (int frame = 0; frame < 30; ++frame)
        AudioDevice::Advance(1.0 / 60.0);
    source->SetVolume(0.25f);
    source->SetPitch(2.0f);
    for (int frame = 0; frame < 30; ++frame)
        AudioDevice::Advance(1.0 / 60.0);
    // A restarted output keeps the voice playing.
    ASSERT_TRUE(AudioDevice::Restart());
    EXPECT_TRUE(source->IsPlaying());
    // Ends the recording before the file is decoded below.
    AudioDevice::StopRecording();

    const auto mix = DecodeAudioFile(file);
    ASSERT_TRUE(mix);
    // The clip is mono, but the mix is recorded in stereo.
    ASSERT_EQ(mix->channels, 2);
    ASSERT_EQ(mix->Frames(), 48000); // 60 frames of 1/60 s, fractions carried over
    const std::span<const int16_t> all(mix->samples);
    // Offsets count interleaved samples, two per frame: 2400 samples skip 25 ms, and 19200 samples
    // cover 0.2 s.
    const auto first = all.subspan(2400, 19200); // skip the starts of both halves
    // The second half starts at frame 24000, which is sample 48000 in stereo.
    const auto second = all.subspan(48000 + 2400, 19200);
    // A sine crosses zero twice per cycle, so 300 Hz gives 600 crossings a second, and pitch 2
    // doubles that to 1200.
    EXPECT_NEAR(AudioTest::CrossingRate(first, 2, 48000), 600.0, 15.0);
    EXPECT_NEAR(AudioTest::CrossingRate(second, 2, 48000), 1200.0, 25.0);
    EXPECT_NEAR(AudioTest::Rms(second) / AudioTest::Rms(first), 0.25, 0.02);
    // A ratio says nothing about absolute level; this floor rules out a mix that is nearly silent.
    EXPECT_GT(AudioTest::Rms(first), 0.1);
}

TEST(AudioDevice, PreferringSpeakersStillGivesAnOutputWithoutASoundCard)
{
    ASSERT_TRUE(AudioDevice::Open(true));
    // Which output opens depends on the machine, so the test asks only that there is one.
    EXPECT_NE(AudioDevice::Current(), AudioDevice::Kind::None);
    EXPECT_EQ(AudioDevice::Open(false), true) << "opening twice keeps the first output";
    EXPECT_GT(AudioDevice::SampleRate(), 0);
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::Current(), AudioDevice::Kind::None);
}

TEST(AudioDevice, WithoutADeviceEverythingIsSilentAndSafe)
{
    // Holds only if the tests run earlier in this process closed the device.
    ASSERT_EQ(AudioDevice::Current(), AudioDevice::Kind::None);
    AudioSource source;
    auto clip = AudioClip::Create("tone", 48000, 1, AudioTest::Sine(300.0, 0.1, 0.5));
    // Clips do not need a device: 4800 samples at 48000 Hz still give 0.1 s.
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    source.SetClip(clip);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    AudioDevice::Advance(1.0);
    EXPECT_FALSE(AudioDevice::StartRecording("/tmp/never.wav"));
    EXPECT_FALSE(AudioDevice::Restart());
}

namespace {

// One playback to run on both outputs: the clip's rate and length, how the source plays it, and
// the size of the game's time step.
struct VoiceCase {
    const char* name;
    int rate;
    double seconds;
    bool loop;
    float pitch, laterPitch; // the pitch changes halfway through
    double frameSeconds;
};

struct VoiceState {
    bool playing;
    float time;
};

// Plays the case on the open output, one state per frame for a second and a half of game time.
std::vector<VoiceState> PlayFrames(const VoiceCase& c)
{
    // Clip and source are local, so both are released before the caller closes the device.
    auto clip = AudioClip::Create(c.name, c.rate, 1, AudioTest::Sine(300.0, c.seconds, 0.5, c.rate));
    AudioSource source;
    source.SetClip(clip);
    source.SetLoop(c.loop);
    source.SetPitch(c.pitch);
    source.Play();
    std::vector<VoiceState> states;
    // The cast drops a partial frame: at 1/37 s, 55.5 becomes 55 frames.
    const auto frames = static_cast<int>(1.5 / c.frameSeconds);
    for (int frame = 0; frame < frames; ++frame) {
        // Set before Advance, so the frame in the middle is already played at the new pitch.
        if (frame == frames / 2) source.SetPitch(c.laterPitch);
        AudioDevice::Advance(c.frameSeconds);
        states.push_back({source.IsPlaying(), source.Time()});
    }
    return states;
}

} // namespace

TEST(AudioDevice, TheSilentOutputPlaysAndStopsSourcesExactlyAsTheMixingOne)
{
    // The lengths sit around frame edges. At 1/60 s a frame is 800 samples: 0.5 s is 24000 samples
    // and ends exactly on frame 30, while 24001.5 is cut to 24001 and runs one sample into the
    // next. The extra half keeps rounding from losing that sample. The 0.005 s clip has 240
    // samples and ends inside its first frame.
    const VoiceCase cases[] = {
        {"one-shot", 48000, 0.25, false, 1.0f, 1.0f, 1.0 / 60.0},
        {"ends on a frame edge", 48000, 0.5, false, 1.0f, 1.0f, 1.0 / 60.0},
        {"one sample past a frame edge", 48000, 24001.5 / 48000, false, 1.0f, 1.0f, 1.0 / 60.0},
        {"other rate", 22050, 0.4, false, 1.0f, 1.0f, 1.0 / 60.0},
        {"odd pitch", 44100, 0.6, false, 1.07f, 0.93f, 1.0 / 60.0},
        {"slowed to its end", 48000, 0.5, false, 1.0f, 0.3f, 1.0 / 60.0},
        {"loop", 48000, 0.3, true, 1.3f, 2.0f, 1.0 / 60.0},
        {"odd frames", 48000, 0.2, false, 1.0f, 1.0f, 1.0 / 37.0},
        {"shorter than a frame", 48000, 0.005, false, 1.0f, 1.0f, 1.0 / 60.0},
    };
    for (const VoiceCase& c : cases) {
        ASSERT_TRUE(AudioDevice::Open(false));
        const std::vector<VoiceState> mixed = PlayFrames(c);
        // Closed first because opening over an open device keeps the output already there.
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::OpenSilent());
        ASSERT_EQ(AudioDevice::Current(), AudioDevice::Kind::Silent);
        const std::vector<VoiceState> silent = PlayFrames(c);
        EXPECT_FALSE(AudioDevice::StartRecording("/tmp/never.wav")) << "nothing to record";
        AudioDevice::Close();

        // Equal sizes are asserted first because the loop indexes both lists by one counter.
        ASSERT_EQ(mixed.size(), silent.size());
        for (size_t frame = 0; frame < mixed.size(); ++frame) {
            ASSERT_EQ(mixed[frame].playing, silent[frame].playing) << c.name << " frame " << frame;
            // Positions may differ by a rounding error of 0.1 ms, but the playing flag has to
            // match on each frame.
            ASSERT_NEAR(mixed[frame].time, silent[frame].time, 1e-4f) << c.name << " frame " << frame;
        }
    }
}
