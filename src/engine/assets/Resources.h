#pragma once
// Content by path relative to the asset root ("Levels/Arena01", "Swords/Katana").
//
// Each kind of asset names the file endings it tries, in order; a request may give the ending
// itself or leave it out ("Levels/Arena01" finds "Levels/Arena01.prefab.json" for a prefab).
// Built-in kinds: "text" and "bytes" (TextAsset), "json" (JsonAsset), "prefab" (Prefab),
// "scene" (SceneAsset). Other modules add theirs with RegisterKind (materials, clips, ...).
//
// Loaded assets are cached by kind and file; UnloadUnusedAssets drops those nobody holds.
// A missing asset or a path that leaves the asset root gives a log line and null.
// Main thread only, except for the file reading of asynchronous requests.

#include "engine/scene/Asset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a loader gets: the request path (without ending), the file found and its bytes.
struct AssetSource {
    std::string path;
    std::filesystem::path file;
    std::string bytes;
};

// Returns null (after logging why) when the bytes are not a valid asset of its kind.
using AssetLoader = std::function<std::shared_ptr<Asset>(const AssetSource& source)>;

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

class Resources {
public:
    // Adds or replaces a kind. Endings are tried in order; "" is the path as given.
    static void RegisterKind(std::string kind, std::vector<std::string> endings, AssetLoader loader);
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
};

}  // namespace Engine
