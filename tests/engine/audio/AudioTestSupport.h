#pragma once
// Shared by the audio tests: tones, a scratch asset root, and signal measures on recordings.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace AudioTest {

inline std::vector<int16_t> Sine(double frequency, double seconds, double amplitude, int rate = 48000)
{
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
    return samples;
}

// Zero crossings per second of one channel of interleaved samples.
inline double CrossingRate(std::span<const int16_t> interleaved, int channels, int rate)
{
    int crossings = 0;
    for (size_t i = static_cast<size_t>(channels); i < interleaved.size(); i += static_cast<size_t>(channels)) {
        if ((interleaved[i - static_cast<size_t>(channels)] < 0) != (interleaved[i] < 0)) ++crossings;
    }
    const double seconds = static_cast<double>(interleaved.size() / static_cast<size_t>(channels)) / rate;
    return crossings / seconds;
}

inline double Rms(std::span<const int16_t> samples)
{
    double sum = 0.0;
    for (int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

// A fresh folder under the system temp dir, removed again at the end of the test.
class ScratchDir {
public:
    ScratchDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() / (std::string("sd-audio-") + std::to_string(::getpid()) + "-" +
                                                         info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

inline void WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int rate = 48000,
                     int channels = 1)
{
    std::filesystem::create_directories(file.parent_path());
    Engine::WavWriter writer;
    ASSERT_TRUE(writer.Open(file, rate, channels)) << file;
    writer.Write(samples);
}

// A FLAC file that is nothing but its stream header: 16-bit samples at 44.1 kHz, claiming frames
// frames (the 36-bit field) of channels channels, and no audio at all.
inline void WriteFlacHeaderOnly(const std::filesystem::path& file, uint64_t frames, int channels)
{
    std::string bytes = "fLaC";
    bytes += std::string("\x80\x00\x00\x22", 4);         // the last metadata block: stream info, 34 bytes
    bytes += std::string("\x10\x00\x10\x00", 4);         // block sizes 4096
    bytes += std::string(6, '\0');                         // frame sizes unknown
    const uint64_t packed = (uint64_t{44100} << 44) | (uint64_t(channels - 1) << 41) | (uint64_t{15} << 36) | frames;
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((packed >> shift) & 0xFF);
    bytes += std::string(16, '\0');                        // no checksum
    bytes += '\xFF';                                       // the start of a frame that never comes
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace AudioTest
