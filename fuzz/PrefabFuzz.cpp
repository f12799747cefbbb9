// A prefab file from content: any bytes load or are refused without crashing, with every
// component type registered, and a tree that loads writes out and reads back to the same text.

#include "FuzzContent.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/Resources.h"
#include "game/GameRegistration.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

// A path names the first of equally named siblings, so a reference to a later one is written
// as a path that reads back as the first: such trees cannot be expected to read back the same.
bool SiblingNamesUnique(const Engine::Transform& t)
{
    std::set<std::string> names;
    for (int i = 0; i < t.childCount(); ++i) {
        const Engine::Transform& child = *t.GetChild(i);
        if (!names.insert(child.gameObject().name()).second || !SiblingNamesUnique(child)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start(&RegisterGameTypes);
    FuzzContent::Put("Fuzz/Input.prefab.json", data, size);
    if (auto prefab = Engine::Resources::Load<Engine::Prefab>("Fuzz/Input")) {
        const nlohmann::ordered_json once = Engine::WritePrefab(prefab->root());
        auto reread = Engine::ReadPrefab(once, "rewritten");
        if (!reread) std::abort();
        if (SiblingNamesUnique(prefab->root().transform()) && Engine::WritePrefab(*reread) != once) std::abort();
    }
    FuzzContent::Forget();
    return 0;
}
