#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace Engine {

AudioSource::AudioSource()
{
    if (!alcGetCurrentContext()) return;
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return;
    source = id;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

AudioSource::~AudioSource()
{
    if (source == 0 || !alcGetCurrentContext()) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip)
{
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, newClip ? static_cast<ALint>(newClip->buffer) : 0);
    }
    clip = std::move(newClip);
}

void AudioSource::SetLoop(bool value)
{
    loop = value;
    if (source != 0) alSourcei(source, AL_LOOPING, value ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetPitch(float value)
{
    pitch = std::max(value, 0.01f);
    if (source != 0) alSourcef(source, AL_PITCH, pitch);
}

void AudioSource::SetVolume(float value)
{
    volume = value > 0.0f ? std::min(value, 1.0f) : 0.0f; // NaN too
    if (source != 0) alSourcef(source, AL_GAIN, volume);
}

void AudioSource::Play()
{
    if (source != 0 && clip) alSourcePlay(source);
}

void AudioSource::Stop()
{
    if (source != 0) alSourceStop(source);
}

bool AudioSource::IsPlaying() const
{
    if (source == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AudioSource::Time() const
{
    if (source == 0) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

} // namespace Engine
