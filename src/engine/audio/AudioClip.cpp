/*
 * Uploads 16-bit samples into an OpenAL buffer and frees that buffer when the clip is destroyed.
 * Both steps need a current context; without one the clip still reports its rate, channels and
 * length while its buffer stays 0.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                             std::span<const int16_t> samples)
{
    auto clip = std::make_shared<AudioClip>(Key());
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->frames = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    if (!alcGetCurrentContext() || (channels != 1 && channels != 2) || sampleRate <= 0) return clip;

    // Clears an error left by earlier AL calls, so the check after the upload sees only this
    // clip's errors.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // Sized from whole frames: 7 stereo samples give 3 frames, so 12 bytes are uploaded and the
    // odd sample is left out.
    const auto bytes = static_cast<ALsizei>(clip->frames * channels * static_cast<int64_t>(sizeof(int16_t)));
    alBufferData(id, format, samples.data(), bytes, sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error(fmt::format("audio: cannot upload clip {} (AL error {})", clip->name, error));
        alDeleteBuffers(1, &id);
        return clip;
    }
    clip->buffer = id;
    return clip;
}

AudioClip::~AudioClip()
{
    if (buffer != 0 && alcGetCurrentContext()) alDeleteBuffers(1, &buffer);
}

} // namespace Engine
