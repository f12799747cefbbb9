#pragma once
// One cached clip: its load request, how many channels hold it, and the load failure if any.
// The samples themselves are a resource (Resources keeps them while anyone holds them).

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "sound/SoundManager.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvek::HyperCasual {

class SoundManager::Clip {
public:
    Clip(Engine::ResourceRequest loadRequest, std::string name, bool useNativeAudio);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    void Refer() { ++referenceCount; }
    void Release() { --referenceCount; }
    void ManualUpdate(float deltaTime);
    void Dispose();

    const std::string& Name() const { return name; }
    bool Loading() const { return !audioClip && !exception; }
    float Length() const { return audioClip ? audioClip->Length() : 0.0f; }
    bool Referenced() const { return referenceCount > 0; }
    int ReferenceCount() const { return referenceCount; }
    bool UseNativeAudio() const { return useNativeAudio; }
    // The load failure, once known.
    const std::optional<std::string>& Exception() const { return exception; }
    const std::shared_ptr<Engine::AudioClip>& AudioClip() const { return audioClip; }

private:
    int referenceCount = 0;
    std::optional<Engine::ResourceRequest> loadRequest;
    bool useNativeAudio = false;
    std::string name;
    std::optional<std::string> exception;
    std::shared_ptr<Engine::AudioClip> audioClip;
};

} // namespace Morvek::HyperCasual
