#pragma once
// A decoded sound held by the sound output. Shared: a source keeps its clip alive while it plays,
// so dropping a clip from a cache never cuts a sound off.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class AudioClip {
public:
    // Interleaved 16-bit samples, mono or stereo. Without an open device the clip keeps its facts
    // but plays nothing.
    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                             std::span<const int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    int Frequency() const { return sampleRate; }
    int Channels() const { return channels; }
    int64_t Frames() const { return frames; }
    float Length() const { return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.0f; }

    // Only Create makes clips; the key keeps the constructor usable by make_shared alone.
    class Key {
        Key() = default;
        friend class AudioClip;
    };
    explicit AudioClip(Key) {}

private:
    friend class AudioSource;

    std::string name;
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    unsigned int buffer = 0; // the output's buffer name; 0 when there was no device
};

} // namespace Engine
