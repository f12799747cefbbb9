/*
 * Plays one clip at a time through an OpenAL source or, when made on the silent output, works out
 * from the device's frame clock where such a voice would stand. Nothing advances a silent voice:
 * it keeps only a start frame and a start position, and IsPlaying and Time compute the rest when
 * asked. A change of loop or pitch therefore has to move that start to the present first. With
 * neither a source nor the silent output, the setters still store their values, but IsPlaying
 * stays false and Time stays 0.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The mixer steps voices in fixed point: 12 fraction bits, at most 255 clip frames an output frame.
constexpr int FractionBits = 12;
constexpr int64_t MaxStep = int64_t{255} << FractionBits;

int liveSources = 0;

} // namespace

int AudioSource::LiveCount() { return liveSources; }

AudioSource::AudioSource()
{
    // Counted ahead of the early returns, as the destructor counts down ahead of its own, so the
    // total balances without a device.
    ++liveSources;
    silent = AudioDevice::Current() == AudioDevice::Kind::Silent;
    if (!alcGetCurrentContext()) return;
    // Clears any older error, so the check below judges alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return;
    source = id;
    // Relative to the listener at distance zero, so listener movement does not pan or fade the
    // sound.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

AudioSource::~AudioSource()
{
    --liveSources;
    if (source == 0 || !alcGetCurrentContext()) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip)
{
    // The old buffer is detached before the assignment below can release the old clip, because
    // OpenAL refuses to delete a buffer that a source still holds.
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, newClip ? static_cast<ALint>(newClip->buffer) : 0);
    }
    voice.playing = false;
    clip = std::move(newClip);
}

// A looping voice 2.5 laps in restarts its count at half a clip, so switching the loop off lets it
// finish that lap. A voice that has already ended gets -1, so switching the loop on does not
// revive it.
void AudioSource::SetLoop(bool value)
{
    // The loop flag decides where a silent voice stands: settle it first.
    if (silent && voice.playing) RestartSilentVoiceAt(SilentPlaying() ? SilentPosition() : -1);
    loop = value;
    if (source != 0) alSourcei(source, AL_LOOPING, value ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetPitch(float value)
{
    // The frames elapsed so far are settled at the old pitch; otherwise the new step would be
    // applied to them as well and the position would jump.
    if (silent && voice.playing) RestartSilentVoiceAt(SilentPlaying() ? SilentPosition() : -1);
    pitch = std::max(value, 0.01f);
    if (source != 0) alSourcef(source, AL_PITCH, pitch);
}

void AudioSource::SetVolume(float value)
{
    volume = value > 0.0f ? std::min(value, 1.0f) : 0.0f; // NaN too
    if (source != 0) alSourcef(source, AL_GAIN, volume);
}

// Starts from the beginning even when already playing; without a clip it does nothing.
void AudioSource::Play()
{
    if (source != 0 && clip) alSourcePlay(source);
    if (silent && clip) RestartSilentVoiceAt(0);
}

void AudioSource::Stop()
{
    if (source != 0) alSourceStop(source);
    voice.playing = false;
}

bool AudioSource::IsPlaying() const
{
    if (silent) return SilentPlaying();
    if (source == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AudioSource::Time() const
{
    if (silent) {
        if (!SilentPlaying()) return 0.0f;
        // Position 90316800 is clip frame 22050, which at 44100 Hz gives 0.5 seconds.
        return static_cast<float>(static_cast<double>(SilentPosition()) / (int64_t{1} << FractionBits) /
                                  clip->Frequency());
    }
    if (source == 0) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Clip frames per output frame in fixed point: a 22050 Hz clip at pitch 1 on a 44100 Hz output
// gives 0.5, so 2048. The lower bound of 1 keeps a very slow voice moving.
int64_t AudioSource::SilentStep() const
{
    const float rate = pitch * static_cast<float>(clip->Frequency()) / static_cast<float>(AudioDevice::SampleRate());
    const auto step = static_cast<int64_t>(std::lrintf(rate * static_cast<float>(int64_t{1} << FractionBits)));
    return std::clamp<int64_t>(step, 1, MaxStep);
}

// Needs a clip, which voice.playing guarantees. Without looping the result may lie past the end,
// which is how SilentPlaying notices that the voice has finished.
int64_t AudioSource::SilentPosition() const
{
    const int64_t end = clip->Frames() << FractionBits;
    // An empty clip would make the modulo below divide by zero.
    if (end == 0) return 0;
    const int64_t position = voice.startPosition + (AudioDevice::ClockFrames() - voice.startFrame) * SilentStep();
    return loop ? position % end : position;
}

bool AudioSource::SilentPlaying() const
{
    if (!voice.playing) return false;
    // Like a mixed voice, it shows playing until the output has moved on at least once.
    if (AudioDevice::ClockFrames() == voice.startFrame) return true;
    return clip->Frames() > 0 && (loop || SilentPosition() < clip->Frames() << FractionBits);
}

// position < 0: the voice has ended.
void AudioSource::RestartSilentVoiceAt(int64_t position)
{
    // Time divides by the frequency, so a clip without one never counts as playing.
    const bool playable = clip && clip->Frequency() > 0 && (clip->Channels() == 1 || clip->Channels() == 2);
    voice.playing = playable && position >= 0;
    voice.startFrame = AudioDevice::ClockFrames();
    voice.startPosition = std::max<int64_t>(position, 0);
}

} // namespace Engine
