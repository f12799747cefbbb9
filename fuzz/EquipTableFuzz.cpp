// The equipment table from content: any bytes, as text or serialized asset, load or are refused
// without crashing, and any level number finds a slot inside the table's period.

#include "TableFuzz.h"

#include "arena/tables/EquipTable.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzTableForms<EquipTable>("EquipTables", data, size, [](const EquipTable& table) {
        for (int levelIndex : {0, 1, -1, table.maxIndex, INT_MAX, INT_MIN}) {
            const int slot = table.Find(levelIndex).levelIndex;
            if (slot < 0 || slot > std::max(table.maxIndex, 0)) std::abort();
        }
    });
    return 0;
}
