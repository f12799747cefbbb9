#pragma once
// The enemy's sword, helmet and blade colour per level slot. Loops with period maxIndex + 1,
// independently of the level table.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct EquipTable {
    // Empty names are absent: the driver falls back to its defaults.
    struct Entry {
        int levelIndex = 0;
        std::string swordName;
        std::string helmetName;
        std::string bladeMaterialName;
    };

    std::vector<Entry> entries;
    int maxIndex = 0;  // not stored: Initialize computes it

    // "EquipTables/" + name: the JSON text first, then the serialized asset; Initialize runs on
    // the result. Failures are logged; none when neither form gives a table.
    static std::optional<EquipTable> Load(std::string_view name);

    void Initialize();
    // The first entry for the looped slot, or an entry of that slot without names.
    Entry Find(int levelIndex) const;
};
