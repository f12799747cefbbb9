/*
 * Declares a channel that RequestPlay loads with a clip and ManualUpdate drives from waiting to
 * playing to stopped. A request first waits for its delay and its clip, then the fade moves the
 * level at each step. StopImmediately gives the clip reference back and makes the channel free
 * again.
 */
#pragma once
// One playback channel of the sound manager: an audio source with a delay, a fade and the level
// it last wrote, holding one reference on its clip while one is set.

#include "engine/audio/AudioSource.h"
#include "sound/SoundManager.h"

#include <memory>
#include <string>
#include <string_view>

namespace Morvek::HyperCasual {

class SoundManager::Channel {
public:
    // End time of a loop; PlaySe looks for an earlier one, so it never steals a looping channel.
    static constexpr double Forever = std::numeric_limits<double>::max();

    explicit Channel(std::string name);
    ~Channel();
    // Moving takes source and clip along, so the emptied channel's destructor releases no
    // reference.
    Channel(Channel&&) noexcept;
    Channel& operator=(Channel&&) noexcept;

    struct Request {
        std::shared_ptr<Clip> clip;
        float baseVolume = 0.0f;
        float volumeModifier = 0.0f;
        bool loop = false;
        float pitch = 1.0f;
        float delay = 0.0f;
        float fadeDuration = 0.0f;
        bool startWithPaused = false;
        float silenceDb = -80.0f;
        double now = 0.0;
    };
    void RequestPlay(Request request);
    void ManualUpdate(float deltaTime, float volumeModifier, float silenceDb);
    void Stop(float fadeDuration, float silenceDb);
    void StopImmediately();
    void EndPause() { paused = false; }
    void SetPitch(float pitch) { source->SetPitch(pitch); }
    void SetVolume(float volume) { fadedVolume = volume; }
    // Destroys the source; calls that use it, such as SetPitch and Looping, must not follow.
    void Dispose();

    const std::string& Name() const { return name; }
    bool Playing() const { return playing; }
    bool Busy() const { return playRequested || playing; }
    bool Paused() const { return paused; }
    // Empty when no clip is set.
    std::string_view ClipName() const;
    bool Looping() const { return source->Loop(); }
    float BaseVolume() const { return baseVolume; }
    float Volume() const { return volume; }
    float FadedVolume() const { return fadedVolume; }
    double EstimatedEndTime() const { return estimatedEndTime; }
    const Engine::AudioSource& Source() const { return *source; }

private:
    void UpdateVolume(float volumeModifier);

    std::string name;
    std::unique_ptr<Engine::AudioSource> source;
    std::shared_ptr<Clip> clip;
    bool playing = false;
    float baseVolume = 0.0f;
    float volume = 0.0f;
    double estimatedEndTime = 0.0;
    // Set while the delay or the load is pending; counts as busy.
    bool playRequested = false;
    // Until the source has been seen playing, its silence does not mean the clip ended.
    bool actuallyStarted = false;
    float delay = 0.0f;
    // Decibels per second: from -80 to 0 in 0.5 s is 160; negative fades out.
    float fadeSpeed = 0.0f;
    float fadedVolume = 0.0f;
    bool paused = false;
};

} // namespace Morvek::HyperCasual
