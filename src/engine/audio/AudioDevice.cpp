/*
 * Runs the single sound output, whose device, context, kind and clock live in one static
 * DeviceState. Open tries speakers if asked and then a loopback device, while OpenSilent sets up
 * only a clock. For loopback and silent outputs, Advance turns game time into whole frames;
 * loopback also renders them and passes them to the recorder if one is open. Speakers are not
 * driven by Advance, so their frame clock stays at 0. Close returns the state to None, after which
 * an output can be opened again.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioFile.h"
#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

constexpr int LoopbackRate = 48000;
constexpr int LoopbackChannels = 2;
constexpr int RenderChunkFrames = 1024;

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AudioDevice::Kind kind = AudioDevice::Kind::None;
    // The part of a frame left over by Advance, below 1 between calls.
    double pendingFrames = 0.0;
    int64_t clockFrames = 0;
    std::vector<ALshort> chunk;
    WavWriter recorder;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

// Key and value pairs ended by 0. The layout must match the format checked in OpenLoopback and the
// 16-bit stereo chunk that Advance renders into.
const std::array<ALCint, 7> LoopbackAttributes = {
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, LoopbackRate, 0};

ALCdevice* OpenSpeakers()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) Log::Info("audio: no sound device, mixing on the game clock");
    return device;
}

ALCdevice* OpenLoopback()
{
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    // A loopback device that cannot render this format is closed and treated as not opened.
    if (device && !alcIsRenderFormatSupportedSOFT(device, LoopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(device);
        device = nullptr;
    }
    if (!device) Log::Error("audio: cannot open a loopback device; sound is off");
    return device;
}

bool CreateContext(DeviceState& s)
{
    // Null leaves the speakers at the device's own settings; only loopback needs its render format
    // spelled out.
    const ALCint* attributes = s.kind == AudioDevice::Kind::Loopback ? LoopbackAttributes.data() : nullptr;
    s.context = alcCreateContext(s.device, attributes);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        Log::Error(fmt::format("audio: cannot create a context (ALC error {})", alcGetError(s.device)));
        if (s.context) alcDestroyContext(s.context);
        s.context = nullptr;
        return false;
    }
    // Every source plays at the listener: the game's sounds are not positional.
    alDistanceModel(AL_NONE);
    return true;
}

} // namespace

bool AudioDevice::Open(bool preferSpeakers)
{
    DeviceState& s = State();
    if (s.device) return true;
    if (preferSpeakers) {
        s.device = OpenSpeakers();
        s.kind = Kind::Speakers;
    }
    if (!s.device) {
        s.device = OpenLoopback();
        s.kind = Kind::Loopback;
    }
    // CreateContext destroys its own context on failure, so closing the device here brings the
    // state back to None and Open can be tried again.
    if (!s.device || !CreateContext(s)) {
        if (s.device) alcCloseDevice(s.device);
        s.device = nullptr;
        s.kind = Kind::None;
        return false;
    }
    s.chunk.assign(static_cast<size_t>(RenderChunkFrames * LoopbackChannels), 0);
    s.pendingFrames = 0.0;
    s.clockFrames = 0;
    return true;
}

bool AudioDevice::OpenSilent()
{
    DeviceState& s = State();
    if (s.kind != Kind::None) return true;
    s.kind = Kind::Silent;
    s.pendingFrames = 0.0;
    s.clockFrames = 0;
    return true;
}

void AudioDevice::Close()
{
    DeviceState& s = State();
    StopRecording();
    // The resource cache holds clips too; those nobody else holds go with the output they live in.
    Resources::UnloadUnusedAssets();
    // Runs after the unload because clips delete their buffers only while a context is current.
    // The context then goes before the device, which OpenAL refuses to close while it still has
    // contexts.
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.kind = Kind::None;
}

AudioDevice::Kind AudioDevice::Current() { return State().kind; }

int64_t AudioDevice::ClockFrames() { return State().clockFrames; }

int AudioDevice::SampleRate()
{
    DeviceState& s = State();
    // The silent output has no device to ask; its clock counts at the loopback rate.
    if (s.kind == Kind::Silent) return LoopbackRate;
    if (!s.device) return 0;
    ALCint rate = 0;
    alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &rate);
    return rate;
}

void AudioDevice::SetMuted(bool muted)
{
    // Uses the listener's gain, so the sources keep their own volume and go on playing.
    if (State().context) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

bool AudioDevice::Restart()
{
    DeviceState& s = State();
    if (s.kind == Kind::Silent) return true;
    if (!s.device) return false;
    // The reset takes the attributes anew, so loopback must pass its render format again.
    const ALCint* attributes = s.kind == Kind::Loopback ? LoopbackAttributes.data() : nullptr;
    if (!alcResetDeviceSOFT(s.device, attributes)) {
        Log::Error(fmt::format("audio: output restart failed (ALC error {})", alcGetError(s.device)));
        return false;
    }
    return true;
}

void AudioDevice::Advance(double seconds)
{
    DeviceState& s = State();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if ((s.kind != Kind::Loopback && s.kind != Kind::Silent) || !(seconds > 0.0)) return;
    s.pendingFrames += seconds * LoopbackRate;
    // Only whole frames are taken and the rest carries over, so the clock does not drift: steps of
    // 0.01001 s are 480.48 frames each and advance it by 480, 480, then 481.
    auto frames = static_cast<long long>(std::floor(s.pendingFrames));
    s.pendingFrames -= static_cast<double>(frames);
    s.clockFrames += frames;
    if (s.kind == Kind::Silent) return;
    // Renders in pieces that fit the chunk buffer: 2500 frames go out as 1024, 1024 and 452.
    while (frames > 0) {
        const int n = frames < RenderChunkFrames ? static_cast<int>(frames) : RenderChunkFrames;
        alcRenderSamplesSOFT(s.device, s.chunk.data(), n);
        if (s.recorder.IsOpen()) s.recorder.Write(std::span<const int16_t>(s.chunk.data(), n * LoopbackChannels));
        frames -= n;
    }
}

bool AudioDevice::StartRecording(const std::filesystem::path& path)
{
    DeviceState& s = State();
    // The recorder is fed only by the render loop in Advance, which runs for loopback alone.
    if (s.kind != Kind::Loopback) {
        Log::Warning("audio: recording needs the loopback output");
        return false;
    }
    if (!s.recorder.Open(path, LoopbackRate, LoopbackChannels)) {
        Log::Error(fmt::format("audio: cannot write recording {}", path.string()));
        return false;
    }
    return true;
}

void AudioDevice::StopRecording() { State().recorder.Close(); }

bool AudioDevice::Recording() { return State().recorder.IsOpen(); }

} // namespace Engine
