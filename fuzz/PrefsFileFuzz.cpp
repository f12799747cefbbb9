// The preference file from disk: any bytes must load without crashing, and what loads must
// write out and load back unchanged.

#include "FuzzContent.h"

#include "engine/core/PrefsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContent::Start();
    std::string error;
    const std::optional<Engine::PrefMap> values =
        Engine::PrefsFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!values) return 0;
    const std::string text = Engine::PrefsFile::Format(*values);
    const std::optional<Engine::PrefMap> again = Engine::PrefsFile::Parse(text, error);
    if (!again || *again != *values || Engine::PrefsFile::Format(*again) != text) std::abort();
    return 0;
}
