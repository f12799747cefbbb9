// A prefab file from content: any bytes load or are refused without crashing, with every
// component type registered, and a tree that loads writes out and reads back to the same text.

#include "FuzzContent.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/Resources.h"
#include "game/GameRegistration.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start(&RegisterGameTypes);
    FuzzContent::Put("Fuzz/Input.prefab.json", data, size);
    if (auto prefab = Engine::Resources::Load<Engine::Prefab>("Fuzz/Input")) {
        const nlohmann::ordered_json once = Engine::WritePrefab(prefab->root());
        auto reread = Engine::ReadPrefab(once, "rewritten");
        if (!reread || Engine::WritePrefab(*reread) != once) std::abort();
    }
    FuzzContent::Forget();
    return 0;
}
