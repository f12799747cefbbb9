// A stored enemy stroke from content: any bytes, read as the binary form or as JSON, must load
// or be refused without crashing, and a binary stroke that loads must write and read back stably.

#include "arena/LocusData.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Engine::Log::SetPrintLevel(Engine::LogType::Exception), true);
    (void)quiet;
    LocusData::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));

    const std::optional<LocusData> binary = LocusData::ReadBinary({data, size});
    if (!binary) return 0;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sd-locus-fuzz-" + std::to_string(::getpid()) + ".bytes");
    auto writeAndRead = [](const LocusData& locus) {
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
    return 0;
}
