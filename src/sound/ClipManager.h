#pragma once
// The clip cache: clips by sound name, loaded asynchronously, ranked by last use; beyond its size
// the least recently used clips that no channel holds are dropped.

#include "sound/SoundClip.h"
#include "sound/SoundManager.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Morvek::HyperCasual {

class SoundManager::ClipManager {
public:
    ClipManager(std::string_view rootPath, int cacheSize);
    ~ClipManager();
    ClipManager(const ClipManager&) = delete;
    ClipManager& operator=(const ClipManager&) = delete;

    // Returns the cached clip, starting its load if new, and marks it most recently used.
    // Takes no reference.
    std::shared_ptr<Clip> Load(std::string_view name, bool useNativeAudio);
    void ManualUpdate(float deltaTime);
    void UnloadUnused();
    void TryUnload(std::string_view name);
    bool IsLoading(std::string_view name) const;
    float GetClipLength(std::string_view name) const;
    int Count() const { return static_cast<int>(clips.size()); }
    void Dispose();

    const std::string& RootPath() const { return rootPath; }
    // Sound names from most to least recently used.
    std::vector<std::string> RankedNames() const;

private:
    using RankedList = std::list<std::shared_ptr<Clip>>;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    static bool Droppable(const Clip& clip) { return clip.ReferenceCount() <= 0 && !clip.Loading(); }
    const Clip* Find(std::string_view name) const;
    void Unload(RankedList::iterator node);

    // Each value is the clip's own node in rankedClips; both change together.
    std::unordered_map<std::string, RankedList::iterator, NameHash, std::equal_to<>> clips;
    RankedList rankedClips;
    int cacheSize = 0;
    std::string rootPath;
};

} // namespace Morvek::HyperCasual
