// What the per-change writes cost: a save-data record to and from JSON, a durable save of a
// store the size the game keeps, and the generator the resolution tuning draws from.

#include "engine/core/JsonRecord.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Empty strings and vectors stay in the record as they are, so a default BenchSave differs from
// FullSave() only in the three unlocked lists.
struct BenchSave {
    std::string usingSwordName = "DefaultSword";
    std::string usingBladeMaterialName = "BlueBlade";
    std::string usingHelmetName;
    std::vector<std::string> unlockedSwordNames;
    std::vector<std::string> unlockedBladeMaterialNames;
    std::vector<std::string> unlockedHelmetNames;
};
SD_JSON_RECORD(BenchSave, usingSwordName, usingBladeMaterialName, usingHelmetName, unlockedSwordNames,
               unlockedBladeMaterialNames, unlockedHelmetNames)

BenchSave FullSave()
{
    BenchSave save;
    // Gives Sword0 to Sword39, so together with the five blade names the record holds 45 list
    // entries, while unlockedHelmetNames stays empty.
    for (int i = 0; i < 40; ++i)
        save.unlockedSwordNames.push_back("Sword" + std::to_string(i));
    for (const char* c : {"BlueBlade", "GreenBlade", "PurpleBlade", "RedBlade", "YellowBlade"})
        save.unlockedBladeMaterialNames.push_back(c);
    return save;
}

void BM_SaveDataToJson(benchmark::State& state)
{
    // Built once outside the loop, so the timing covers turning the record into text and freeing
    // that text, not filling the lists.
    const BenchSave save = FullSave();
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::ToJson(save, true));
}
BENCHMARK(BM_SaveDataToJson);

void BM_SaveDataFromJson(benchmark::State& state)
{
    const std::string text = Engine::ToJson(FullSave(), true);
    for (auto _ : state) {
        // A fresh record for each parse, so no list starts with entries from the previous
        // iteration. Constructing and destroying it is part of the measured time.
        BenchSave save;
        benchmark::DoNotOptimize(Engine::FromJson(text, save));
    }
}
BENCHMARK(BM_SaveDataFromJson);

// Four records of JSON text and the level number: what the game keeps in the store.
void BM_PrefsDurableSave(benchmark::State& state)
{
    // mkdtemp overwrites the six trailing X characters in place, so the path has to live in a
    // writable string; afterwards dir holds the real folder name, which the store path and the
    // cleanup both use.
    std::string dir = (std::filesystem::temp_directory_path() / "sd-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return state.SkipWithError("no temp folder");
    Engine::PrefsStore store(std::filesystem::path(dir) / "prefs.json");
    store.SetInt("levelIndex", 41);
    const std::string record = Engine::ToJson(FullSave(), true);
    for (const char* key :
         {"saveData", "Morvek.HyperCasual.SystemService.SaveData", "Morvek.HyperCasual.CpiTestKit.SaveData", "extra"})
        store.SetString(key, record);
    // No value changes between iterations, so each Save() is asked to store the same five entries:
    // levelIndex and four copies of the record.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsDurableSave)->Unit(benchmark::kMicrosecond);

void BM_RandomRange(benchmark::State& state)
{
    // Seeding once with a fixed value before the loop keeps the seeding itself out of the time per
    // draw.
    Engine::Random::InitState(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Random::Range(0.0f, 3.0f));
}
BENCHMARK(BM_RandomRange);

} // namespace
