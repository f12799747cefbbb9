// JSON records from outside text: parsing must never throw or crash, and whatever was read
// must write out and read back to the same text.

#include "FuzzContent.h"

#include "engine/core/JsonRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Piece {
    std::string name;
    float weight = 1.0f;
    int count = 0;
};
// Registered ahead of Save, which nests Piece both directly and in a vector.
SD_JSON_RECORD(Piece, name, weight, count)

struct Save {
    std::string usingSwordName = "DefaultSword";
    std::string usingBladeMaterialName = "BlueBlade";
    std::string usingHelmetName;
    std::vector<std::string> unlockedSwordNames{"DefaultSword"};
    std::vector<std::string> unlockedBladeMaterialNames{"BlueBlade"};
    std::vector<std::string> unlockedHelmetNames;
    double totalPlayTime = 0.0;
    bool vibrationEnabled = true;
    uint8_t msaa = 1;
    int64_t installTime = 0;
    Piece equipped;
    std::vector<Piece> pieces;
    std::vector<int> levels;
};
// A field added to Save must be listed here as well to take part in the round trip.
SD_JSON_RECORD(Save, usingSwordName, usingBladeMaterialName, usingHelmetName, unlockedSwordNames,
               unlockedBladeMaterialNames, unlockedHelmetNames, totalPlayTime, vibrationEnabled, msaa, installTime,
               equipped, pieces, levels)

} // namespace

// Reads the input, writes it, reads that text into a fresh Save and writes again; the two written
// texts must match. The input itself is not compared, since its spacing or field order may differ.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start();
    // Built with an explicit size, so NUL bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Save save;
    std::string error;
    if (!Engine::FromJson(text, save, &error)) return 0;
    // The parity of size picks the flag, so both settings get fuzzed: 10 bytes pass true, 7 pass
    // false.
    const std::string once = Engine::ToJson(save, size % 2 == 0);
    Save again;
    if (!Engine::FromJson(once, again, &error) || Engine::ToJson(again, size % 2 == 0) != once) std::abort();
    return 0;
}
