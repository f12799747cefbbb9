/*
 * Runs the mix: callers ask for effects or music by name, and the manager picks a channel, gets
 * the clip from the cache and hands both over as a request. ManualStart must come first, since it
 * creates the channels and the cache, and ManualUpdate must then run regularly to advance loads,
 * delays and fades. Music alternates between two channels through nextBgmChannelIndex, which names
 * the one the next request will use. Dispose tears everything down, and play requests after it do
 * nothing.
 */
#include "sound/SoundManager.h"

#include "sound/ClipManager.h"
#include "sound/SoundChannel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Morvek::HyperCasual {

// Amplitude scale: 0 dB gives 1, -20 dB gives 0.1, -80 dB gives 0.0001.
float SoundManager::FromDecibel(float db) { return std::pow(10.0f, db / 20.0f); }

float SoundManager::ToDecibel(float value)
{
    // The logarithm has no finite value at zero or below, so the lowest finite float stands for
    // silence.
    return value > 0.0f ? 20.0f * std::log10(value) : std::numeric_limits<float>::lowest();
}

// Defined here because the header only declares Channel and ClipManager, and the members need
// their full types.
SoundManager::SoundManager() = default;
SoundManager::SoundManager(Settings settings) : settings(std::move(settings)) {}

SoundManager::~SoundManager()
{
    Dispose();
    // A manager started later may have taken the slot; it must not be cleared by this one.
    if (instance == this) instance = nullptr;
}

int SoundManager::SeChannelCount() const { return static_cast<int>(seChannels.size()); }
// The index is not checked; the caller keeps it within SeChannelCount.
const SoundManager::Channel& SoundManager::SeChannel(int index) const { return seChannels[static_cast<size_t>(index)]; }
const SoundManager::Channel& SoundManager::BgmChannel(int index) const
{
    return bgmChannels[static_cast<size_t>(index)];
}

SoundManager::Channel& SoundManager::CurrentBgmChannel()
{
    // The channel that had the last turn. Before the first request this is channel 1, which is
    // idle.
    return bgmChannels[static_cast<size_t>(1 - nextBgmChannelIndex)];
}

const SoundManager::Channel& SoundManager::CurrentBgmChannel() const
{
    return bgmChannels[static_cast<size_t>(1 - nextBgmChannelIndex)];
}

// Call once before use; another call would append more channels, while the music queries expect
// exactly two.
void SoundManager::ManualStart()
{
    bgmChannels.reserve(2);
    bgmChannels.emplace_back("BgmChannel0");
    bgmChannels.emplace_back("BgmChannel1");
    // A negative count would turn into a huge size_t, so it is raised to zero.
    seChannels.reserve(static_cast<size_t>(std::max(settings.seChannelCount, 0)));
    for (int i = 0; i < settings.seChannelCount; ++i)
        seChannels.emplace_back("SeChannel" + std::to_string(i));
    clipManager = std::make_unique<ClipManager>(settings.assetRootPath, settings.clipCacheSize);
    instance = this;
}

void SoundManager::ManualUpdate(float deltaTime)
{
    if (!clipManager) return;
    now += static_cast<double>(deltaTime);
    // Clips go before channels, so a clip whose load completes now can start in this same step.
    clipManager->ManualUpdate(deltaTime);
    for (Channel& channel : seChannels)
        channel.ManualUpdate(deltaTime, SeModifier(), settings.silenceDb);
    for (Channel& channel : bgmChannels)
        channel.ManualUpdate(deltaTime, BgmModifier(), settings.silenceDb);
    // After a reservation the next index points at the channel with the old piece. Once that is
    // idle the reserved one is unpaused, and it starts from the following update.
    if (bgmReserved && !bgmChannels[static_cast<size_t>(nextBgmChannelIndex)].Busy()) {
        CurrentBgmChannel().EndPause();
        bgmReserved = false;
    }
}

void SoundManager::Dispose()
{
    // Channels let go of their clips before the cache is emptied.
    for (Channel& channel : bgmChannels)
        channel.Dispose();
    for (Channel& channel : seChannels)
        channel.Dispose();
    bgmChannels.clear();
    seChannels.clear();
    if (clipManager) clipManager->Dispose();
    clipManager.reset();
}

// Picks a channel in the order same sound, free, soonest to end, and returns its index. A sound at
// or below silence is refused before any channel is touched: with master -60, effects 0 and volume
// -25 the sum is -85, under the default -80.
int SoundManager::PlaySe(std::string_view name, float volume, bool loop, bool stopSame, float pitch, float delay,
                         bool useNativeAudio)
{
    if (!clipManager || settings.silenceDb >= SeModifier() + volume) return InvalidChannelIndex;
    int freeIndex = InvalidChannelIndex;
    int stealIndex = InvalidChannelIndex;
    int sameIndex = InvalidChannelIndex;
    double earliestEnd = Channel::Forever;
    for (int i = 0; i < SeChannelCount(); ++i) {
        Channel& channel = seChannels[static_cast<size_t>(i)];
        if (!channel.Busy()) {
            // The scan goes on after a free channel, since a later one may hold the same sound.
            if (freeIndex == InvalidChannelIndex) freeIndex = i;
        } else if (stopSame && channel.ClipName() == name) {
            channel.StopImmediately();
            sameIndex = i;
            // The strict comparison keeps the first of equal ends: ends of 3.0, 2.5, Forever and
            // 2.5 choose index 1.
            break;
        } else if (channel.EstimatedEndTime() < earliestEnd) {
            stealIndex = i;
            earliestEnd = channel.EstimatedEndTime();
        }
    }
    const int chosen = sameIndex != InvalidChannelIndex   ? sameIndex
                       : freeIndex != InvalidChannelIndex ? freeIndex
                                                          : stealIndex;
    // Reached when there are no channels, or when all are busy with loops and none was matched by
    // name.
    if (chosen == InvalidChannelIndex) return InvalidChannelIndex;
    seChannels[static_cast<size_t>(chosen)].RequestPlay({.clip = clipManager->Load(name, useNativeAudio),
                                                         .baseVolume = volume,
                                                         .volumeModifier = SeModifier(),
                                                         .loop = loop,
                                                         .pitch = pitch,
                                                         .delay = delay,
                                                         .fadeDuration = 0.0f,
                                                         .startWithPaused = false,
                                                         .silenceDb = settings.silenceDb,
                                                         .now = now});
    // The index names the channel, not this play; a later PlaySe may give the channel to another
    // sound.
    return chosen;
}

void SoundManager::PlayBgm(std::string_view name, float volume, bool loop, float fadeOutDuration, float fadeInDuration,
                           float overlapDuration, bool ignoreSame)
{
    // An inaudible request is dropped whole, so the current music plays on.
    if (settings.silenceDb >= BgmModifier() + volume) return;
    PlayBgmInternal(name, volume, loop, fadeOutDuration, fadeInDuration, overlapDuration, ignoreSame);
}

void SoundManager::ReserveBgm(std::string_view name, float volume, bool loop, float fadeInDuration, bool ignoreSame)
{
    if (settings.silenceDb >= BgmModifier() + volume) return;
    PlayBgmInternal(name, volume, loop, 0.0f, fadeInDuration, OverlapDurationUntilEnd, ignoreSame);
}

// An empty name stops the current piece and starts nothing.
void SoundManager::StopBgm(float fadeDuration) { PlayBgmInternal({}, 0.0f, false, fadeDuration, 0.0f, 0.0f, false); }

// Stops or keeps the current piece, requests the new one on the other channel, then passes the
// turn. With a fade-out of 0.5 and an overlap of 0.2, the old piece begins to fade now and the new
// one gets a delay of 0.3 s.
void SoundManager::PlayBgmInternal(std::string_view clipName, float volume, bool loop, float fadeOutDuration,
                                   float fadeInDuration, float overlapDuration, bool ignoreSame)
{
    if (!clipManager) return;
    Channel& current = CurrentBgmChannel();
    // "No music" never counts as the same piece as a request.
    if (ignoreSame && current.ClipName() == clipName && !current.ClipName().empty()) return;
    // The marker is minus infinity; left in place it would make the delay below infinite. The
    // current piece is not stopped here, and the new one waits paused instead.
    if (overlapDuration == OverlapDurationUntilEnd) {
        bgmReserved = true;
        overlapDuration = 0.0f;
        fadeOutDuration = 0.0f;
    } else {
        // While a reservation waits, the music still heard is on the other channel: stop it too.
        if (bgmReserved)
            bgmChannels[static_cast<size_t>(nextBgmChannelIndex)].Stop(fadeOutDuration, settings.silenceDb);
        bgmReserved = false;
        if (current.Busy()) {
            current.Stop(fadeOutDuration, settings.silenceDb);
        } else {
            fadeOutDuration = 0.0f;
            // With nothing to fade, a positive overlap has no meaning, but a negative one remains
            // as a gap: -1 gives a delay of 1 s.
            overlapDuration = std::min(overlapDuration, 0.0f);
        }
    }
    if (!clipName.empty()) {
        bgmChannels[static_cast<size_t>(nextBgmChannelIndex)].RequestPlay({.clip = clipManager->Load(clipName, false),
                                                                           .baseVolume = volume,
                                                                           .volumeModifier = BgmModifier(),
                                                                           .loop = loop,
                                                                           .pitch = 1.0f,
                                                                           .delay = fadeOutDuration - overlapDuration,
                                                                           .fadeDuration = fadeInDuration,
                                                                           .startWithPaused = bgmReserved,
                                                                           .silenceDb = settings.silenceDb,
                                                                           .now = now});
    }
    // Flips 0 and 1, so the channel just requested becomes the current one; a plain stop passes
    // the turn too.
    nextBgmChannelIndex = 1 - nextBgmChannelIndex;
}

void SoundManager::SetSePitch(int channelIndex, float pitch)
{
    // InvalidChannelIndex fails this check, so a refused PlaySe result can be passed in as it is.
    if (ValidSeIndex(channelIndex)) seChannels[static_cast<size_t>(channelIndex)].SetPitch(pitch);
}

void SoundManager::SetSeVolume(int channelIndex, float volume)
{
    // Sets the level before the master and effect volumes are added; the source hears of it at a
    // later update, and a running fade continues from it.
    if (ValidSeIndex(channelIndex)) seChannels[static_cast<size_t>(channelIndex)].SetVolume(volume);
}

// A zero duration takes effect at the next channel update, not inside this call.
void SoundManager::StopSe(int channelIndex, float fadeDuration)
{
    if (ValidSeIndex(channelIndex))
        seChannels[static_cast<size_t>(channelIndex)].Stop(fadeDuration, settings.silenceDb);
}

// Several channels can hold the same name when it was played with stopSame off; each is stopped.
void SoundManager::StopSe(std::string_view name, float fadeDuration)
{
    for (Channel& channel : seChannels) {
        if (channel.ClipName() == name) channel.Stop(fadeDuration, settings.silenceDb);
    }
}

void SoundManager::StopAllLoopSe()
{
    for (Channel& channel : seChannels) {
        // The loop flag can outlast the sound, but stopping an idle channel releases nothing.
        if (channel.Looping()) channel.StopImmediately();
    }
}

void SoundManager::StopAllSe()
{
    for (Channel& channel : seChannels)
        channel.StopImmediately();
}

void SoundManager::StopAll(bool immediately)
{
    // Music fades over half a second or, if immediate, ends at the next update; effects are cut
    // within this call.
    PlayBgmInternal({}, 0.0f, false, immediately ? 0.0f : 0.5f, 0.0f, 0.0f, false);
    StopAllSe();
}

void SoundManager::Preload(std::span<const std::string_view> names, bool useNativeAudio)
{
    for (std::string_view name : names)
        Preload(name, useNativeAudio);
}

void SoundManager::Preload(std::string_view name, bool useNativeAudio)
{
    // The returned pointer is discarded and no reference is taken, so a full cache may drop the
    // clip again before it is played.
    if (clipManager) clipManager->Load(name, useNativeAudio);
}

void SoundManager::UnloadUnused()
{
    if (clipManager) clipManager->UnloadUnused();
}

// False also for a name not in the cache and for a failed load, so waiting on it ends either way.
bool SoundManager::IsClipLoading(std::string_view name) const { return clipManager && clipManager->IsLoading(name); }

bool SoundManager::IsAnyClipLoading(std::span<const std::string_view> names) const
{
    for (std::string_view name : names) {
        if (IsClipLoading(name)) return true;
    }
    return false;
}

bool SoundManager::BgmPlaying() const
{
    // The size test covers the time before ManualStart and after Dispose. Either channel counts,
    // so a piece still fading out is playing.
    return bgmChannels.size() == 2 && (bgmChannels[0].Playing() || bgmChannels[1].Playing());
}

bool SoundManager::BgmLooping() const
{
    // Looks at the current channel alone, so it is false while a reserved piece waits.
    return bgmChannels.size() == 2 && CurrentBgmChannel().Playing() && CurrentBgmChannel().Looping();
}

std::string_view SoundManager::BgmName() const
{
    // A reserved piece is named here before it is heard.
    return bgmChannels.size() == 2 ? CurrentBgmChannel().ClipName() : std::string_view();
}

} // namespace Morvek::HyperCasual
