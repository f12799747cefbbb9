/*
 * Loads equipment entries per level and finds the one for a looped level number. Load falls back
 * to the serialized asset when the text is absent or doesn't parse. Find takes its period from
 * maxIndex, so a table filled by hand needs Initialize first.
 */
#include "arena/tables/EquipTable.h"

#include "arena/tables/SerializedAssets.h"
#include "arena/tables/TableRecords.h"
#include "arena/tables/TableText.h"
#include "engine/assets/Resources.h"

#include <algorithm>

std::optional<EquipTable> EquipTable::Load(std::string_view name)
{
    const std::string path = "EquipTables/" + std::string(name);
    std::optional<EquipTable> table;
    if (auto text = TableText::Read(path, "EquipTable.Load() : file is empty.")) {
        table = TableText::Parse<EquipTable>(*text, "EquipTable.Load()");
    }
    if (!table) {
        auto asset = Engine::Resources::Locate(path, EquipTableAsset::AssetKind)
                         ? Engine::Resources::Load<EquipTableAsset>(path)
                         : nullptr;
        if (!asset || !asset->EquipTable()) {
            Engine::Log::Error("EquipTable.Load() : can't load " + path);
            return std::nullopt;
        }
        // Copies the table out, so Initialize changes this copy and not the loaded asset.
        table = *asset->EquipTable();
    }
    table->Initialize();
    return table;
}

void EquipTable::Initialize()
{
    for (const Entry& entry : entries) maxIndex = std::max(maxIndex, entry.levelIndex);
}

EquipTable::Entry EquipTable::Find(int levelIndex) const
{
    // A maxIndex of 4 gives a period of 5, so level 7 uses slot 2. The sum is made in 64 bits
    // because adding 1 to the largest int would overflow, and the floor of 0 keeps the period at 1
    // or more.
    const int key = TableText::LoopedIndex(levelIndex, static_cast<int64_t>(std::max(maxIndex, 0)) + 1);
    auto it = std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.levelIndex == key; });
    if (it != entries.end()) return *it;
    Entry absent;
    absent.levelIndex = key;
    return absent;
}
