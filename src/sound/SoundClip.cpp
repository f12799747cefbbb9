#include "sound/SoundClip.h"

#include "engine/core/Log.h"

namespace Morvek::HyperCasual {

SoundManager::Clip::Clip(std::shared_ptr<Engine::AudioLoadRequest> loadRequest, std::string name, bool useNativeAudio)
    : loadRequest(std::move(loadRequest)), useNativeAudio(useNativeAudio), name(std::move(name))
{
}

void SoundManager::Clip::ManualUpdate(float)
{
    if (!Loading() || !loadRequest || !loadRequest->IsDone()) return;
    if (!loadRequest->HasAsset()) {
        exception = "can't load asset name=" + name;
    } else if (loadRequest->Clip()) {
        audioClip = loadRequest->Clip();
        return;
    } else {
        exception = "the asset is not AudioClip type=" + std::string(loadRequest->AssetTypeName());
    }
    Engine::Log::Exception(*exception);
}

// The samples go when the last holder lets go: a channel still playing this clip keeps it.
void SoundManager::Clip::Dispose()
{
    if (loadRequest && loadRequest->IsDone()) loadRequest->Unload();
    loadRequest.reset();
}

} // namespace Morvek::HyperCasual
