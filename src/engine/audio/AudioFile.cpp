#include "engine/audio/AudioFile.h"

#include <sndfile.h>

#include <fmt/format.h>

namespace Engine {

namespace {

// Why the file's header describes nothing we play, checked before any sample is allocated.
std::string Unsupported(const SF_INFO& info)
{
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.samplerate > MaxSampleRate)
        return fmt::format("unsupported layout: {} channels at {} Hz", info.channels, info.samplerate);
    if (info.frames > MaxClipSamples / info.channels)
        return fmt::format("{} frames claimed; a clip holds at most {}", info.frames, MaxClipSamples / info.channels);
    return {};
}

}  // namespace

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& path, std::string* error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        if (error) *error = sf_strerror(nullptr);
        return std::nullopt;
    }
    std::optional<DecodedAudio> result;
    std::string why = Unsupported(info);
    if (why.empty()) {
        DecodedAudio audio;
        audio.sampleRate = info.samplerate;
        audio.channels = info.channels;
        // The header's frame count is only a claim: read in blocks, so memory follows the data
        // that is really there (a truncated file plays what it has), and stop past the limit.
        const sf_count_t limit = MaxClipSamples / info.channels;
        constexpr sf_count_t block = 65536;
        for (sf_count_t frames = 0; frames <= limit;) {
            audio.samples.resize(static_cast<size_t>((frames + block) * info.channels));
            const sf_count_t read = sf_readf_short(file, audio.samples.data() + frames * info.channels, block);
            frames += read > 0 ? read : 0;
            audio.samples.resize(static_cast<size_t>(frames * info.channels));
            if (read < block) break;
        }
        if (audio.Frames() > limit) why = fmt::format("longer than {} frames", limit);
        else result = std::move(audio);
    }
    if (error && !why.empty()) *error = why;
    sf_close(file);
    return result;
}

struct WavWriter::File {
    SNDFILE* handle = nullptr;
};

WavWriter::WavWriter() : file(std::make_unique<File>()) {}
WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::filesystem::path& path, int sampleRate, int channels)
{
    Close();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file->handle = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file->handle) return false;
    // Float input beyond full scale clips instead of wrapping around.
    sf_command(file->handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
}

bool WavWriter::IsOpen() const { return file->handle != nullptr; }

void WavWriter::Write(std::span<const int16_t> samples)
{
    if (file->handle) sf_write_short(file->handle, samples.data(), static_cast<sf_count_t>(samples.size()));
}

void WavWriter::Write(std::span<const float> samples)
{
    if (file->handle) sf_write_float(file->handle, samples.data(), static_cast<sf_count_t>(samples.size()));
}

void WavWriter::Close()
{
    if (!file->handle) return;
    sf_close(file->handle);
    file->handle = nullptr;
}

} // namespace Engine
