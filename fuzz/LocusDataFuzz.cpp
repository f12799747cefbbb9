// A stored enemy stroke from content: any bytes, read as the binary form, as JSON or as the
// serialized asset wrapping it, must load or be refused without crashing, and a binary stroke
// that loads must write and read back stably.

#include "FuzzContent.h"

#include "arena/ArenaRegistration.h"
#include "arena/LocusData.h"
#include "arena/LocusDataAsset.h"
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

void FuzzWrapper(const uint8_t* data, size_t size)
{
    FuzzContent::Put("Levels/Fuzz.asset.json", data, size);
    (void)Engine::Resources::Load<LocusDataAsset>("Levels/Fuzz");
    FuzzContent::Forget();
}

void FuzzBinary(const uint8_t* data, size_t size)
{
    const std::optional<LocusData> binary = LocusData::ReadBinary({data, size});
    if (!binary) return;
    const std::filesystem::path file = FuzzContent::Root() / "Fuzz/Written.bytes";
    auto writeAndRead = [&file](const LocusData& locus) {
        if (!locus.WriteBinaryFile(file)) std::abort();
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    // The writer never emits the top exponent, so the first write may change codes; from then
    // on a stroke must survive writing and reading unchanged, at exactly 4 + 6N bytes.
    const std::string once = writeAndRead(*binary);
    if (once.size() != 4 + 6 * binary->points.size()) std::abort();
    const auto reread = LocusData::ReadBinary({reinterpret_cast<const uint8_t*>(once.data()), once.size()});
    if (!reread || writeAndRead(*reread) != once) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start(&RegisterArenaTypes);
    LocusData::ParseJson(FuzzContent::Text(data, size));
    FuzzWrapper(data, size);
    FuzzBinary(data, size);
    return 0;
}
