#pragma once
// A/B test definitions and the values assigned to this installation.

#include <string>
#include <vector>

namespace Morvek::HyperCasual {

struct AbTestEntry {
    int index = -1;
    std::string prefix;
    std::vector<std::string> values;

    AbTestEntry() = default;
    AbTestEntry(int index, std::string prefix, std::vector<std::string> values)
        : index(index), prefix(std::move(prefix)), values(std::move(values))
    {
    }
    bool IsDefined() const { return index >= 0 && !values.empty(); }
};

class AbTestValueList {
public:
    // The value assigned to the test at index; defaultValue when the test is not defined there,
    // its prefix differs or its value is not an integer.
    int GetTestGroupIntValue(int index, const std::string& prefix, int defaultValue) const;

    void Assign(int index, std::string prefix, std::string value);

private:
    struct Assigned {
        int index;
        std::string prefix;
        std::string value;
    };
    std::vector<Assigned> assigned;
};

}  // namespace Morvek::HyperCasual
