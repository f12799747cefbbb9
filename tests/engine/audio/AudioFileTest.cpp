/*
 * Writes small sound files into a scratch folder and decodes them again to check what is kept,
 * refused or clipped. WAV files come from the engine's own writer, so those tests cover writer and
 * decoder together; a hand-built FLAC header stands for files that claim more audio than they
 * hold. Refusals are checked through an empty result and, where the cause matters, the error text.
 */
#include "AudioTestSupport.h"

#include <fstream>

using namespace Engine;

TEST(AudioFile, WavRoundTripsExactlyAndBadFilesAreRefused)
{
    AudioTest::ScratchDir dir;
    // Holds both ends of the 16-bit range and values next to zero; eight samples in two channels
    // make four frames.
    const std::vector<int16_t> stereo = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    AudioTest::WriteWav(dir.path / "stereo.wav", stereo, 22050, 2);
    const std::optional<DecodedAudio> decoded = DecodeAudioFile(dir.path / "stereo.wav");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sampleRate, 22050);
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->Frames(), 4);
    EXPECT_EQ(decoded->samples, stereo);

    std::ofstream(dir.path / "notes.txt") << "not a sound at all";
    std::string error;
    EXPECT_FALSE(DecodeAudioFile(dir.path / "notes.txt", &error));
    EXPECT_FALSE(error.empty());
    // The error pointer is optional; this call leaves it out.
    EXPECT_FALSE(DecodeAudioFile(dir.path / "missing.wav"));

    // Ten frames of six channels: well-formed audio, refused for its channel count.
    const std::vector<int16_t> surround(6 * 10, 0);
    AudioTest::WriteWav(dir.path / "surround.wav", surround, 48000, 6);
    EXPECT_FALSE(DecodeAudioFile(dir.path / "surround.wav", &error));
    EXPECT_NE(error.find("6 channels"), std::string::npos) << error;
}

TEST(AudioFile, ClaimedLengthsBeyondTheLimitAreRefusedBeforeAnyAllocation)
{
    AudioTest::ScratchDir dir;
    // The limit counts samples over all channels, not frames. The last case is a single frame
    // above it: half of MaxClipSamples plus one, times two channels.
    const struct {
        uint64_t frames;
        int channels;
    } cases[] = {{2'550'000'000, 2}, {200'000'000, 1}, {uint64_t{MaxClipSamples} / 2 + 1, 2}};
    for (const auto& c : cases) {
        AudioTest::WriteFlacHeaderOnly(dir.path / "claim.flac", c.frames, c.channels);
        std::string error;
        EXPECT_FALSE(DecodeAudioFile(dir.path / "claim.flac", &error)) << c.frames;
        // The message has to quote the claimed count, which shows that the claim caused the
        // refusal and not the missing audio.
        EXPECT_NE(error.find(std::to_string(c.frames) + " frames claimed"), std::string::npos) << error;
    }
    // At the limit the claim is believed, and the (missing) data decides: nothing to play.
    AudioTest::WriteFlacHeaderOnly(dir.path / "claim.flac", uint64_t{MaxClipSamples} / 2, 2);
    const auto atLimit = DecodeAudioFile(dir.path / "claim.flac");
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->Frames(), 0);
}

TEST(AudioFile, FloatSamplesBeyondFullScaleClip)
{
    AudioTest::ScratchDir dir;
    Engine::WavWriter writer;
    ASSERT_TRUE(writer.Open(dir.path / "loud.wav", 48000, 1));
    // Two values beyond full scale, one on each side, and one within it that has to pass through
    // nearly unchanged.
    const float loud[] = {2.0f, -2.0f, 0.5f};
    writer.Write(std::span<const float>(loud));
    // Closes the file before it is read back.
    writer.Close();
    const auto decoded = DecodeAudioFile(dir.path / "loud.wav");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->samples.size(), 3u);
    EXPECT_EQ(decoded->samples[0], 32767);
    // Accepts -32767 as well as -32768, since scaling may use either as the negative end.
    EXPECT_LE(decoded->samples[1], -32767);
    // Half scale is 16383.5 or 16384 depending on the factor, hence the tolerance.
    EXPECT_NEAR(decoded->samples[2], 16384, 2);
}
