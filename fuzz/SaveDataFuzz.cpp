// The player's progress record as the game reads it from the preference store: any text must
// load (or fall back to the defaults) without crashing, and what loads must store and load back
// unchanged.

#include "FuzzContent.h"

#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "arena/tables/SaveData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start();
    // An empty data folder of its own: the store starts empty and is never saved.
    static const bool dataDir = (Engine::Paths::SetDataDir(FuzzContent::Root() / "Data"), true);
    (void)dataDir;
    Engine::PlayerPrefs::SetString(SaveDataStore::Key, std::string(FuzzContent::Text(data, size)));
    SaveDataStore::Store(SaveDataStore::Load());
    const std::string once = Engine::PlayerPrefs::GetString(SaveDataStore::Key);
    SaveDataStore::Store(SaveDataStore::Load());
    if (Engine::PlayerPrefs::GetString(SaveDataStore::Key) != once) std::abort();
    return 0;
}
