#pragma once
// A table file from content, read both ways the game reads tables: as the JSON text
// "<folder>/Fuzz.json" and as the serialized asset "<folder>/Fuzz.asset.json".

#include "FuzzContent.h"

#include "arena/ArenaRegistration.h"

#include <optional>
#include <string>

template <class Table, class Check>
void FuzzTableForms(const std::string& folder, const uint8_t* data, size_t size, Check check)
{
    FuzzContent::Start(&RegisterArenaTypes);
    for (const char* ending : {".json", ".asset.json"}) {
        const std::string file = folder + "/Fuzz" + ending;
        FuzzContent::Put(file, data, size);
        if (const std::optional<Table> table = Table::Load("Fuzz")) check(*table);
        FuzzContent::Remove(file);
        FuzzContent::Forget();
    }
}
