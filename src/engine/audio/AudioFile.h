#pragma once
// Sound files on disk: decoding any format libsndfile reads into 16-bit samples, and writing
// 16-bit WAV (recordings, the sound synthesiser).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// A clip decodes to at most this many 16-bit samples (64 MiB; 6 minutes of 44.1 kHz stereo), so a
// damaged header claiming billions of frames costs nothing.
constexpr int64_t MaxClipSamples = int64_t{32} << 20;
constexpr int MaxSampleRate = 192000;

// Empty when the file is missing or not a sound we can play (mono or stereo, up to MaxSampleRate,
// up to MaxClipSamples); error says why.
std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& path, std::string* error = nullptr);

class WavWriter {
public:
    WavWriter();
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::filesystem::path& path, int sampleRate, int channels);
    bool IsOpen() const;
    // Interleaved frames; floats are clipped to -1..1.
    void Write(std::span<const int16_t> samples);
    void Write(std::span<const float> samples);
    void Close();

private:
    struct File;
    std::unique_ptr<File> file;
};

} // namespace Engine
