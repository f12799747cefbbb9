#include "sound/SoundClip.h"

#include "engine/core/Log.h"

namespace Morvek::HyperCasual {

SoundManager::Clip::Clip(Engine::ResourceRequest loadRequest, std::string name, bool useNativeAudio)
    : loadRequest(std::move(loadRequest)), useNativeAudio(useNativeAudio), name(std::move(name))
{
}

void SoundManager::Clip::ManualUpdate(float)
{
    if (!Loading() || !loadRequest || !loadRequest->isDone()) return;
    const std::shared_ptr<Engine::Asset> asset = loadRequest->asset();
    if (!asset) {
        exception = "can't load asset name=" + name;
    } else if (auto clip = std::dynamic_pointer_cast<Engine::AudioClip>(asset)) {
        audioClip = std::move(clip);
        return;
    } else {
        exception = "the asset is not AudioClip type=" + std::string(asset->TypeName());
    }
    Engine::Log::Exception(*exception);
}

// The samples go when the last holder lets go: a channel still playing this clip, or the resource
// cache until its next UnloadUnusedAssets.
void SoundManager::Clip::Dispose() { loadRequest.reset(); }

} // namespace Morvek::HyperCasual
