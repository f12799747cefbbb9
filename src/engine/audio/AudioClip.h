#pragma once
// A decoded sound held by the sound output. Shared: a source keeps its clip alive while it plays,
// so dropping a clip from a cache never cuts a sound off. Loaded by resource path as the
// "audioclip" kind: Resources::LoadAsync(path, AudioClip::AssetKind) decodes on the loading
// worker; ".wav", ".ogg" and ".flac" are tried, and a path with its own ending is used as it
// stands. A file that is there but is no sound we can play loads as its bytes (a TextAsset).

#include "engine/scene/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class AudioClip : public Asset {
public:
    static constexpr const char* AssetKind = "audioclip";

    // Interleaved 16-bit samples, mono or stereo. Without an open device the clip keeps its facts
    // but plays nothing.
    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                             std::span<const int16_t> samples);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string_view TypeName() const override { return "AudioClip"; }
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
