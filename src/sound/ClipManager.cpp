/*
 * Keeps loaded and loading clips in a list ordered by last use, with a map from sound name to list
 * node. Load moves a clip to the front or adds it there, and ManualUpdate advances the loads and
 * then trims from the back. Clips are removed one by one through Unload, which keeps list and map
 * in step.
 */
#include "sound/ClipManager.h"

#include <iterator>

namespace Morvek::HyperCasual {

SoundManager::ClipManager::ClipManager(std::string_view rootPath, int cacheSize)
    : cacheSize(cacheSize), rootPath(rootPath)
{
    // Root "Sounds" becomes "Sounds/", so the name "hit" loads "Sounds/hit"; an empty root leaves
    // the name alone.
    if (!this->rootPath.empty()) this->rootPath += '/';
}

SoundManager::ClipManager::~ClipManager() { Dispose(); }

std::shared_ptr<SoundManager::Clip> SoundManager::ClipManager::Load(std::string_view name, bool useNativeAudio)
{
    if (auto found = clips.find(name); found != clips.end()) {
        // Splicing relinks the node without invalidating its iterator, so the map entry stays
        // right.
        rankedClips.splice(rankedClips.begin(), rankedClips, found->second);
        return *found->second;
    }
    auto request = Engine::Resources::LoadAsync(rootPath + std::string(name), Engine::AudioClip::AssetKind);
    auto clip = std::make_shared<Clip>(std::move(request), std::string(name), useNativeAudio);
    rankedClips.push_front(clip);
    clips.emplace(std::string(name), rankedClips.begin());
    return clip;
}

void SoundManager::ClipManager::ManualUpdate(float deltaTime)
{
    // Loads advance before trimming, so a clip that finishes or fails in this step can already be
    // dropped.
    for (const std::shared_ptr<Clip>& clip : rankedClips)
        clip->ManualUpdate(deltaTime);

    // From the least recently used end; held and loading clips are passed over, so the cache may
    // stay above its size.
    if (rankedClips.empty()) return;
    auto node = std::prev(rankedClips.end());
    while (static_cast<int>(rankedClips.size()) > cacheSize) {
        const bool atHead = node == rankedClips.begin();
        // The neighbour is taken before Unload, which invalidates node. With size 2 and clips A B
        // C D, D held and the rest idle, D is passed over and C and B go.
        const auto before = atHead ? rankedClips.end() : std::prev(node);
        if (Droppable(**node)) Unload(node);
        if (atHead) break;
        node = before;
    }
}

void SoundManager::ClipManager::UnloadUnused()
{
    for (auto node = rankedClips.begin(); node != rankedClips.end();) {
        const auto next = std::next(node);
        if (Droppable(**node)) Unload(node);
        node = next;
    }
}

void SoundManager::ClipManager::TryUnload(std::string_view name)
{
    auto found = clips.find(name);
    if (found == clips.end()) return;
    Clip& clip = **found->second;
    clip.Release();
    if (Droppable(clip)) Unload(found->second);
}

bool SoundManager::ClipManager::IsLoading(std::string_view name) const
{
    const Clip* clip = Find(name);
    return clip && clip->Loading();
}

float SoundManager::ClipManager::GetClipLength(std::string_view name) const
{
    const Clip* clip = Find(name);
    return clip ? clip->Length() : 0.0f;
}

void SoundManager::ClipManager::Dispose()
{
    for (const std::shared_ptr<Clip>& clip : rankedClips)
        clip->Dispose();
    clips.clear();
    rankedClips.clear();
}

std::vector<std::string> SoundManager::ClipManager::RankedNames() const
{
    std::vector<std::string> names;
    for (const std::shared_ptr<Clip>& clip : rankedClips)
        names.push_back(clip->Name());
    return names;
}

const SoundManager::Clip* SoundManager::ClipManager::Find(std::string_view name) const
{
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second->get();
}

void SoundManager::ClipManager::Unload(RankedList::iterator node)
{
    // The local pointer keeps the clip alive after its node is erased; its name is still needed to
    // find the map entry.
    std::shared_ptr<Clip> clip = std::move(*node);
    clips.erase(clips.find(clip->Name()));
    rankedClips.erase(node);
    clip->Dispose();
}

} // namespace Morvek::HyperCasual
