#pragma once
// Content by path relative to the asset root ("Levels/Arena01", "Swords/Katana").
//
// Each kind of asset names the file endings it tries, in order; a request may give the ending
// itself or leave it out ("Levels/Arena01" finds "Levels/Arena01.prefab.json" for a prefab).
// Built-in kinds: "text" and "bytes" (TextAsset), "json" (JsonAsset), "prefab" (Prefab),
// "scene" (SceneAsset). Other modules add theirs with RegisterKind (materials, clips, ...).
//
// Loaded assets are cached by kind and file; UnloadUnusedAssets drops those nobody holds.
// Parsed JSON files outlive their assets until an unload finds them unread since the last one:
// a file read again with the same bytes is not parsed again.
// A missing asset or a path that leaves the asset root gives a log line and null.
// Main thread only. Asynchronous requests find their file on the main thread when they are
// made, read it on one loading worker (in request order) and make the asset on the main thread
// when polled.

#include "engine/scene/Asset.h"

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a loader gets: the request path (without ending), the file found, and what was read
// from it: its bytes, or for a kind with its own reader whatever that reader made of the file.
struct AssetSource {
    std::string path;
    std::filesystem::path file;
    std::string bytes;
    std::any read;
};

// Returns null (after logging why) when the source is not a valid asset of its kind.
using AssetLoader = std::function<std::shared_ptr<Asset>(const AssetSource& source)>;
// Fills source from source.file (bytes, or read); false when the file cannot be read. For
// asynchronous requests it runs on the loading worker: it may touch the file and source only.
// Kinds without one get the file's bytes.
using AssetReader = std::function<bool(AssetSource& source)>;

// An asynchronous load. Poll isDone() from the main thread; the asset is made there.
class ResourceRequest {
public:
    ResourceRequest() = default;
    bool isDone() const;
    // The asset once done; null before, and when loading failed.
    std::shared_ptr<Asset> asset() const;
    template <class T>
    std::shared_ptr<T> assetAs() const
    {
        return std::dynamic_pointer_cast<T>(asset());
    }
    const std::string& kind() const;
    const std::string& path() const;

    struct State;

private:
    friend class Resources;
    explicit ResourceRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// The reader of kinds that have none: the file's bytes.
bool ReadAssetBytes(AssetSource& source);

class Resources {
public:
    // Adds or replaces a kind. Endings are tried in order; "" is the path as given.
    static void RegisterKind(std::string kind, std::vector<std::string> endings, AssetLoader loader,
                             AssetReader reader = {});
    static bool HasKind(std::string_view kind);

    static std::shared_ptr<Asset> Load(std::string_view path, std::string_view kind);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(Load(path, T::AssetKind));
    }
    static ResourceRequest LoadAsync(std::string_view path, std::string_view kind);

    // The file a request would read, or nothing (no such file, unknown kind, refused path).
    static std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view kind);

    static void UnloadUnusedAssets();
    static size_t cachedCount();

    // While true the loading worker holds between files, so requests stay in flight (tests of
    // loading states).
    static void SuspendAsyncLoading(bool suspended);
};

}  // namespace Engine
