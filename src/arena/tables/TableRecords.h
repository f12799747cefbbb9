#pragma once
// The tables' JSON form, field by field. Only the files that read tables include this: the JSON
// library stays out of the many units that merely use a table.

#include "arena/tables/EquipTable.h"
#include "arena/tables/LevelTable.h"
#include "engine/core/JsonRecord.h"

SD_JSON_RECORD(LevelTable, levelNames)
SD_JSON_RECORD(EquipTable::Entry, levelIndex, swordName, helmetName, bladeMaterialName)
SD_JSON_RECORD(EquipTable, entries)
