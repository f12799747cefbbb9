#include "hypercasual/AbTest.h"

#include <charconv>

namespace Morvek::HyperCasual {

int AbTestValueList::GetTestGroupIntValue(int index, const std::string& prefix, int defaultValue) const
{
    for (const Assigned& a : assigned) {
        if (a.index != index || a.prefix != prefix) continue;
        int value = 0;
        const char* end = a.value.data() + a.value.size();
        auto [ptr, ec] = std::from_chars(a.value.data(), end, value);
        return ec == std::errc() && ptr == end ? value : defaultValue;
    }
    return defaultValue;
}

void AbTestValueList::Assign(int index, std::string prefix, std::string value)
{
    for (Assigned& a : assigned) {
        if (a.index == index) {
            a = {index, std::move(prefix), std::move(value)};
            return;
        }
    }
    assigned.push_back({index, std::move(prefix), std::move(value)});
}

}  // namespace Morvek::HyperCasual
