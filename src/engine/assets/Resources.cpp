#include "engine/assets/Resources.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/LoadingWorker.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct Kind {
    std::vector<std::string> endings;
    AssetLoader loader;
    AssetReader reader;
};

using CacheKey = std::pair<std::string, std::string>;  // kind, file
using Document = std::shared_ptr<const nlohmann::ordered_json>;

// A parsed file and the bytes it was parsed from: the same bytes read again reuse it.
struct ParsedFile {
    std::string bytes;
    Document value;
    bool usedSinceUnload = true;
};

struct Store {
    std::map<std::string, Kind, std::less<>> kinds;
    std::map<CacheKey, std::shared_ptr<Asset>> cache;
    std::vector<CacheKey> loading;  // to refuse an asset that (indirectly) refers to itself
    // Outlives the assets made from it: a level loaded again every round is parsed once.
    std::map<std::string, ParsedFile> documents;
};

Store& store();

Document ParseJson(const AssetSource& source)
{
    ParsedFile& parsed = store().documents[source.file.string()];
    parsed.usedSinceUnload = true;
    if (parsed.value && parsed.bytes == source.bytes) return parsed.value;
    auto value = nlohmann::ordered_json::parse(source.bytes, nullptr, false);
    if (value.is_discarded()) {
        store().documents.erase(source.file.string());
        Log::Error(fmt::format("Resources: '{}' is not valid JSON", source.file.string()));
        return nullptr;
    }
    parsed.bytes = source.bytes;
    parsed.value = std::make_shared<const nlohmann::ordered_json>(std::move(value));
    return parsed.value;
}

void RegisterBuiltInKinds(Store& s)
{
    auto text = [](const AssetSource& src) -> std::shared_ptr<Asset> { return std::make_shared<TextAsset>(src.bytes); };
    s.kinds["text"] = {{"", ".txt", ".json", ".bytes", ".csv"}, text};
    s.kinds["bytes"] = {{"", ".bytes", ".bin"}, text};
    s.kinds["json"] = {{"", ".json"}, [](const AssetSource& src) -> std::shared_ptr<Asset> {
                           auto value = ParseJson(src);
                           return value ? std::make_shared<JsonAsset>(*value) : nullptr;
                       }};
    s.kinds["prefab"] = {{".prefab.json", "", ".json"}, [](const AssetSource& src) -> std::shared_ptr<Asset> {
                             auto value = ParseJson(src);
                             if (!value) return nullptr;
                             auto root = ReadPrefab(*value, src.file.string());
                             return root ? std::make_shared<Prefab>(std::move(root)) : nullptr;
                         }};
    s.kinds["scene"] = {{".scene.json", "", ".json"}, [](const AssetSource& src) -> std::shared_ptr<Asset> {
                            auto value = ParseJson(src);
                            return value ? std::make_shared<SceneAsset>(*value) : nullptr;
                        }};
}

Store& store()
{
    static Store s = [] {
        Store fresh;
        RegisterBuiltInKinds(fresh);
        // A fresh world reads its content anew: nothing a past run changed in a cached asset carries over.
        World::AddResetStep([] {
            store().cache.clear();
            store().documents.clear();
        });
        return fresh;
    }();
    return s;
}

} // namespace

bool ReadAssetBytes(AssetSource& source)
{
    std::ifstream in(source.file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return false;
    source.bytes = std::move(out).str();
    return true;
}

namespace {

// Fills source with the kind's reader (its bytes when it has none); false, with why in error,
// when it cannot. Safe on the loading worker: touches only source.
bool Read(const AssetReader& reader, AssetSource& source, std::string& error)
{
    try {
        return reader ? reader(source) : ReadAssetBytes(source);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    return false;
}

void LogReadFailure(const AssetSource& source, const std::string& error)
{
    if (error.empty())
        Log::Error(fmt::format("Resources: cannot read '{}'", source.file.string()));
    else
        Log::Error(fmt::format("Resources: cannot read '{}': {}", source.file.string(), error));
}

// Checks the request and finds its file; logs why when there is none.
std::optional<fs::path> Find(std::string_view path, std::string_view kind)
{
    if (!store().kinds.count(std::string(kind))) {
        Log::Error(fmt::format("Resources: unknown asset kind '{}' requested for '{}'", kind, path));
        return std::nullopt;
    }
    if (!Paths::ResolveAsset(path)) {
        Log::Error(fmt::format("Resources: refused '{}': not a path inside the asset root", path));
        return std::nullopt;
    }
    auto file = Resources::Locate(path, kind);
    if (!file) Log::Warning(fmt::format("Resources: no {} asset at '{}'", kind, path));
    return file;
}

std::shared_ptr<Asset> Make(std::string_view kind, const AssetSource& source)
{
    Store& s = store();
    const CacheKey key{std::string(kind), source.file.string()};
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    if (std::find(s.loading.begin(), s.loading.end(), key) != s.loading.end()) {
        Log::Error(fmt::format("Resources: '{}' refers to itself; the inner reference is left empty", source.path));
        return nullptr;
    }
    AssetLoader loader = s.kinds.find(kind)->second.loader;
    s.loading.push_back(key);
    std::shared_ptr<Asset> asset = loader(source);
    s.loading.pop_back();
    if (!asset) return nullptr;
    asset->SetPath(source.path);
    s.cache[key] = asset;
    return asset;
}

} // namespace

struct ResourceRequest::State {
    std::string kind;
    AssetSource source; // path and file set on the main thread before the worker sees it
    AssetReader reader;
    // Written by the worker before read is set; the main thread looks only after.
    bool readOk = false;
    std::string readError;
    std::atomic<bool> read = false;
    bool done = false;
    std::shared_ptr<Asset> asset;
};

void Resources::RegisterKind(std::string kind, std::vector<std::string> endings, AssetLoader loader, AssetReader reader)
{
    store().kinds[std::move(kind)] = {std::move(endings), std::move(loader), std::move(reader)};
}

bool Resources::HasKind(std::string_view kind) { return store().kinds.count(std::string(kind)) > 0; }

std::optional<fs::path> Resources::Locate(std::string_view path, std::string_view kind)
{
    auto it = store().kinds.find(kind);
    if (it == store().kinds.end()) return std::nullopt;
    for (const std::string& ending : it->second.endings) {
        auto file = Paths::ResolveAsset(std::string(path) + ending);
        std::error_code ec;
        if (file && fs::is_regular_file(*file, ec)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path, std::string_view kind)
{
    auto file = Find(path, kind);
    if (!file) return nullptr;
    if (auto it = store().cache.find({std::string(kind), file->string()}); it != store().cache.end()) return it->second;
    AssetSource source{std::string(path), *file, {}, {}};
    std::string error;
    if (!Read(store().kinds.find(kind)->second.reader, source, error)) {
        LogReadFailure(source, error);
        return nullptr;
    }
    return Make(kind, source);
}

ResourceRequest Resources::LoadAsync(std::string_view path, std::string_view kind)
{
    auto state = std::make_shared<ResourceRequest::State>();
    state->kind = std::string(kind);
    state->source.path = std::string(path);
    // Resolved here, on the main thread: the asset root may change while the worker reads.
    auto file = Find(path, kind);
    if (!file) {
        state->done = true;
        return ResourceRequest(state);
    }
    state->source.file = *file;
    if (auto it = store().cache.find({state->kind, file->string()}); it != store().cache.end()) {
        state->asset = it->second;
        state->done = true;
        return ResourceRequest(state);
    }
    state->reader = store().kinds.find(kind)->second.reader;
    LoadingWorker::Shared().Push([state] {
        state->readOk = Read(state->reader, state->source, state->readError);
        state->read.store(true, std::memory_order_release);
    });
    return ResourceRequest(state);
}

bool ResourceRequest::isDone() const
{
    if (!state_) return true;
    State& s = *state_;
    if (s.done) return true;
    if (!s.read.load(std::memory_order_acquire)) return false;
    s.done = true;
    if (!s.readOk)
        LogReadFailure(s.source, s.readError);
    else
        s.asset = Make(s.kind, s.source);
    // What was read is in the asset now, or of no use.
    s.source.bytes = {};
    s.source.read.reset();
    return true;
}

std::shared_ptr<Asset> ResourceRequest::asset() const { return isDone() && state_ ? state_->asset : nullptr; }

const std::string& ResourceRequest::kind() const
{
    static const std::string none;
    return state_ ? state_->kind : none;
}

const std::string& ResourceRequest::path() const
{
    static const std::string none;
    return state_ ? state_->source.path : none;
}

void Resources::UnloadUnusedAssets()
{
    // Dropping one asset may release others it held (a prefab's materials): repeat until stable.
    auto& cache = store().cache;
    for (size_t before = cache.size() + 1; cache.size() < before;) {
        before = cache.size();
        std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
    // A parsed file nobody read since the last unload goes too.
    auto& documents = store().documents;
    for (auto it = documents.begin(); it != documents.end();)
        it = std::exchange(it->second.usedSinceUnload, false) ? std::next(it) : documents.erase(it);
}

size_t Resources::cachedCount() { return store().cache.size(); }

void Resources::SuspendAsyncLoading(bool suspended) { LoadingWorker::Shared().Suspend(suspended); }

}  // namespace Engine
