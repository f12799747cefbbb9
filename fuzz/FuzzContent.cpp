/*
 * Holds the fuzz targets' shared process state: a one-time setup and a private asset root built
 * when first asked for. A target calls Start, writes its input with Put, loads it through the
 * resource system and calls Forget, so that the next input under the same name is not served from
 * the cache.
 */
#include "FuzzContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace FuzzContent {

namespace fs = std::filesystem;

void Start(void (*registerTypes)())
{
    // A function static runs this once, so types passed by a later call are not registered.
    static const bool started = [registerTypes] {
        Engine::Log::SetPrintLevel(Engine::LogType::Exception);
        if (registerTypes) registerTypes();
        return true;
    }();
    (void)started;
}

namespace {

fs::path MakeRoot()
{
    // Read before SetAssetRoot below replaces it, or the mirror would link to itself.
    const fs::path content = Engine::Paths::AssetRoot();
    // The process id keeps parallel fuzzers in separate folders.
    const fs::path root = fs::temp_directory_path() / ("sd-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Fuzz");
    std::error_code ec;
    // One level of real folders holding links to the content's files, so inputs can be written
    // into any folder (LevelTables/, Levels/...) without touching the content itself.
    for (const fs::directory_entry& top : fs::directory_iterator(content, ec)) {
        const fs::path mirror = root / top.path().filename();
        if (!top.is_directory()) {
            fs::create_symlink(top.path(), mirror, ec);
            continue;
        }
        fs::create_directories(mirror);
        for (const fs::directory_entry& entry : fs::directory_iterator(top.path(), ec))
            fs::create_symlink(entry.path(), mirror / entry.path().filename(), ec);
    }
    Engine::Paths::SetAssetRoot(root);
    std::atexit([] { fs::remove_all(Root()); });
    return root;
}

} // namespace

const fs::path& Root()
{
    static const fs::path root = MakeRoot();
    return root;
}

// The name should be one the content lacks: opening a mirrored link writes into the file it points
// to.
void Put(std::string_view relative, const uint8_t* data, size_t size)
{
    const fs::path file = Root() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) std::abort(); // a lost input would fuzz nothing
}

void Remove(std::string_view relative)
{
    std::error_code ec;
    fs::remove(Root() / relative, ec);
}

void Forget() { Engine::Resources::UnloadUnusedAssets(); }

} // namespace FuzzContent
