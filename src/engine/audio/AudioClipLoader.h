#pragma once
// Asynchronous clip loading by resource path. Files are decoded on a worker thread; the main
// thread polls IsDone, which hands the samples to the sound output once they are ready.

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AudioLoadRequest {
public:
    struct State;
    explicit AudioLoadRequest(std::shared_ptr<State> state);

    // Main thread only.
    bool IsDone();
    // The loaded clip; null while loading, when nothing was found, or when it is not a sound.
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // Whether a file was found for the path at all.
    bool HasAsset() const;
    // "AudioClip" for a sound, "Bytes" for a file that is not one, empty when there is none.
    std::string_view AssetTypeName() const;
    // Drops the request's hold on the clip (sources still playing it keep it alive).
    void Unload();
    const std::string& Path() const;

private:
    std::shared_ptr<State> state;
    std::shared_ptr<AudioClip> clip;
    bool done = false;
    bool audioAsset = false;
};

// The path is relative to the asset root, without extension (".wav", ".ogg" and ".flac" are
// tried, in that order); a path with its own extension is used as it stands.
std::shared_ptr<AudioLoadRequest> LoadAudioClipAsync(std::string_view resourcePath);

// Holds the worker between files while true, so loads stay in flight (used by tests of loading states).
void SuspendAudioDecoding(bool suspended);

} // namespace Engine
