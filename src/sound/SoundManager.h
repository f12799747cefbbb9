#pragma once
// Plays every sound of the game: effects on a fixed pool of channels (stealing the one that ends
// soonest), music on two channels used in turn so one piece can fade out while the next fades in.
// Levels are in decibels; clips come from a reference-counted cache by sound name.

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Morvek::HyperCasual {

class SoundManager {
public:
    class Clip;
    class ClipManager;
    class Channel;

    struct Settings {
        int seChannelCount = 4;
        float masterVolume = 0.0f;
        float bgmVolume = 0.0f;
        float seVolume = 0.0f;
        std::string assetRootPath = "Sounds";
        float silenceDb = -80.0f;
        int clipCacheSize = 32;
    };

    static constexpr int InvalidChannelIndex = -2147483647;
    static constexpr float OverlapDurationUntilEnd = -std::numeric_limits<float>::infinity();

    // The running manager: set by ManualStart, cleared when it is destroyed.
    static SoundManager* Instance() { return instance; }

    static float FromDecibel(float db);
    static float ToDecibel(float value);

    SoundManager();
    explicit SoundManager(Settings settings);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void ManualStart();
    void ManualUpdate(float deltaTime);
    void Dispose();

    int PlaySe(std::string_view name, float volume = 0.0f, bool loop = false, bool stopSame = true, float pitch = 1.0f,
               float delay = 0.0f, bool useNativeAudio = false);
    void PlayBgm(std::string_view name, float volume = 0.0f, bool loop = true, float fadeOutDuration = 0.5f,
                 float fadeInDuration = 0.0f, float overlapDuration = 0.0f, bool ignoreSame = true);
    void ReserveBgm(std::string_view name, float volume = 0.0f, bool loop = true, float fadeInDuration = 0.0f,
                    bool ignoreSame = true);
    void StopBgm(float fadeDuration = 0.5f);

    void SetSePitch(int channelIndex, float pitch);
    void SetSeVolume(int channelIndex, float volume);
    void StopSe(int channelIndex, float fadeDuration = 0.0f);
    void StopSe(std::string_view name, float fadeDuration = 0.0f);
    void StopAllLoopSe();
    void StopAllSe();
    void StopAll(bool immediately = false);

    void Preload(std::span<const std::string_view> names, bool useNativeAudio = false);
    void Preload(std::string_view name, bool useNativeAudio = false);
    void UnloadUnused();
    bool IsClipLoading(std::string_view name) const;
    bool IsAnyClipLoading(std::span<const std::string_view> names) const;

    float MasterVolume() const { return settings.masterVolume; }
    void SetMasterVolume(float db) { settings.masterVolume = db; }
    float SeVolume() const { return settings.seVolume; }
    void SetSeVolume(float db) { settings.seVolume = db; }
    float BgmVolume() const { return settings.bgmVolume; }
    void SetBgmVolume(float db) { settings.bgmVolume = db; }
    float SilenceThresholdDb() const { return settings.silenceDb; }
    bool BgmPlaying() const;
    bool BgmLooping() const;
    // The current music's sound name; empty when there is none.
    std::string_view BgmName() const;

    // Read access for whoever shows or checks the mix (debug views, tests).
    int SeChannelCount() const;
    const Channel& SeChannel(int index) const;
    const Channel& BgmChannel(int index) const;
    const ClipManager* ClipCache() const { return clipManager.get(); }
    // Seconds of ManualUpdate time so far: the clock of the channels' end times.
    double Now() const { return now; }

private:
    void PlayBgmInternal(std::string_view clipName, float volume, bool loop, float fadeOutDuration,
                         float fadeInDuration, float overlapDuration, bool ignoreSame);
    bool ValidSeIndex(int index) const { return index >= 0 && index < SeChannelCount(); }
    Channel& CurrentBgmChannel();
    const Channel& CurrentBgmChannel() const;
    float SeModifier() const { return settings.masterVolume + settings.seVolume; }
    float BgmModifier() const { return settings.masterVolume + settings.bgmVolume; }

    static inline SoundManager* instance = nullptr;

    Settings settings;
    std::vector<Channel> seChannels;
    std::vector<Channel> bgmChannels;
    int nextBgmChannelIndex = 0;
    std::unique_ptr<ClipManager> clipManager;
    bool bgmReserved = false;
    double now = 0.0;
};

} // namespace Morvek::HyperCasual
