#pragma once
// One voice of the sound output: a clip, loop flag, pitch and volume, play and stop.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace Engine {

class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    // Sources alive now, with or without a sound device (leak checks in long runs).
    static int LiveCount();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Stops the source: the output cannot swap the clip under a playing voice.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

    void SetLoop(bool loop);
    bool Loop() const { return loop; }
    // Must stay positive; smaller values are raised to a hundredth.
    void SetPitch(float pitch);
    float Pitch() const { return pitch; }
    // Linear gain, clamped to 0..1.
    void SetVolume(float volume);
    float Volume() const { return volume; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Play position in seconds within the clip (0 when stopped).
    float Time() const;

private:
    // The silent output's voice: where it stood when it last (re)started counting, in
    // fixed-point clip frames the way the mixer steps them, and the output frame of that moment.
    struct SilentVoice {
        bool playing = false;
        int64_t startFrame = 0;
        int64_t startPosition = 0;
    };
    int64_t SilentStep() const;
    int64_t SilentPosition() const;
    bool SilentPlaying() const;
    void RestartSilentVoiceAt(int64_t position);

    std::shared_ptr<const AudioClip> clip;
    unsigned int source = 0; // 0 when there was no device
    bool silent = false;     // made on the silent output
    SilentVoice voice;
    bool loop = false;
    float pitch = 1.0f;
    float volume = 1.0f;
};

} // namespace Engine
