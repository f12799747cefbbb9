// The game's command line: any arguments (NUL-separated in the input) parse without crashing,
// and what parses is either refused with a reason or holds only values the game can run with.

#include "app/CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const CommandLine cl = CommandLine::Parse(args);
    if (!cl.error.empty()) return 0;
    const bool usable = cl.rounds >= 1 && (!cl.frames || *cl.frames >= 0) && (!cl.seconds || *cl.seconds >= 0) &&
                        (!cl.width || *cl.width > 0) && (!cl.height || *cl.height > 0);
    if (!usable) std::abort();
    return 0;
}
