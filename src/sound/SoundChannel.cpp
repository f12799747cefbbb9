#include "sound/SoundChannel.h"

#include "sound/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace Morvek::HyperCasual {

namespace {

constexpr float InstantFade = -std::numeric_limits<float>::infinity();

} // namespace

SoundManager::Channel::Channel(std::string name)
    : name(std::move(name)), source(std::make_unique<Engine::AudioSource>())
{
}

SoundManager::Channel::~Channel() { Dispose(); }
SoundManager::Channel::Channel(Channel&&) noexcept = default;
SoundManager::Channel& SoundManager::Channel::operator=(Channel&&) noexcept = default;

std::string_view SoundManager::Channel::ClipName() const { return clip ? std::string_view(clip->Name()) : ""; }

void SoundManager::Channel::RequestPlay(Request request)
{
    if (request.clip->Exception()) return;
    StopImmediately();
    baseVolume = std::min(request.baseVolume, 0.0f);
    volume = baseVolume;
    source->SetLoop(request.loop);
    source->SetPitch(request.pitch);
    clip = std::move(request.clip);
    clip->Refer();
    playRequested = true;
    if (request.fadeDuration == 0.0f) {
        fadeSpeed = 0.0f;
        fadedVolume = request.baseVolume;
    } else {
        fadeSpeed = (request.baseVolume - request.silenceDb) / request.fadeDuration;
        fadedVolume = request.silenceDb;
    }
    source->SetVolume(FromDecibel(fadedVolume + request.volumeModifier));
    delay = request.delay;
    paused = request.startWithPaused;
    estimatedEndTime = request.loop ? Forever : request.now + static_cast<double>(clip->Length());
    ManualUpdate(0.0f, request.volumeModifier, request.silenceDb);
}

void SoundManager::Channel::ManualUpdate(float deltaTime, float volumeModifier, float silenceDb)
{
    if (!source || paused) return;
    if (playRequested) {
        const float oldDelay = delay;
        delay -= deltaTime;
        if (oldDelay <= 0.0f && !clip->Loading()) {
            playRequested = false;
            if (clip->AudioClip()) {
                source->SetClip(clip->AudioClip());
                source->Play();
                playing = true;
            } else {
                // A failed load: give the reference back so the cache can drop the clip.
                StopImmediately();
            }
        }
    }
    if (!playing) return;
    // A zero step must not turn an instant fade into 0 * infinity.
    if (fadeSpeed != 0.0f && deltaTime > 0.0f) {
        fadedVolume += fadeSpeed * deltaTime;
        if (fadeSpeed > 0.0f && fadedVolume >= baseVolume) {
            // A fade-in ends at the requested level, not at full level.
            fadedVolume = baseVolume;
            fadeSpeed = 0.0f;
        }
        fadedVolume = std::clamp(fadedVolume, silenceDb, 0.0f);
        if (fadeSpeed < 0.0f && fadedVolume <= silenceDb) {
            StopImmediately();
            return;
        }
    }
    UpdateVolume(volumeModifier);
}

void SoundManager::Channel::UpdateVolume(float volumeModifier)
{
    if (source->IsPlaying()) {
        const float level = fadedVolume + volumeModifier;
        if (level != volume) {
            volume = level;
            source->SetVolume(FromDecibel(level));
        }
        // Seen playing counts as started: a clip shorter than a frame never shows a non-zero position.
        actuallyStarted = true;
    } else if (actuallyStarted) {
        StopImmediately();
    }
}

void SoundManager::Channel::Stop(float fadeDuration, float silenceDb)
{
    // A reserved piece that never started has nothing to fade; left paused it would wait forever.
    if (paused && playRequested) {
        StopImmediately();
        return;
    }
    const float speed = (silenceDb - baseVolume) / fadeDuration;
    // A zero duration, or a level already at silence, stops at the next step instead of never.
    fadeSpeed = fadeDuration > 0.0f && speed < 0.0f ? speed : InstantFade;
}

void SoundManager::Channel::StopImmediately()
{
    if (source) source->Stop();
    if (clip) clip->Release();
    clip.reset();
    playRequested = false;
    actuallyStarted = false;
    playing = false;
}

void SoundManager::Channel::Dispose()
{
    StopImmediately();
    source.reset();
}

} // namespace Morvek::HyperCasual
