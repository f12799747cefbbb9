// The level table from content: any bytes, as text or serialized asset, load or are refused
// without crashing, and any level number (a damaged save's too) maps inside the table.

#include "TableFuzz.h"

#include "arena/tables/LevelTable.h"

#include <climits>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzTableForms<LevelTable>("LevelTables", data, size, [](const LevelTable& table) {
        const int count = static_cast<int>(table.levelNames.size());
        for (int levelIndex : {0, 1, -1, count, -count, INT_MAX, INT_MIN}) {
            const int actual = table.GetActualLevelIndex(levelIndex);
            if (count > 0 && (actual < 0 || actual >= count)) std::abort();
            (void)table.GetLoopCount(levelIndex);
        }
    });
    return 0;
}
