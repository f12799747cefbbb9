#pragma once
// Declaring a game's A/B tests by an enumeration of test slots: a subclass declares its tests in
// OnCreateEntries with Set and reads its values in FetchAssigned; CreateEntries gives the table
// the service takes (one slot per index, empty where no test is defined).

#include "hypercasual/AbTest.h"

#include <string>
#include <utility>
#include <vector>

namespace Morvek::HyperCasual {

class AbTestsBase {
public:
    virtual ~AbTestsBase() = default;

    virtual void FetchAssigned(const AbTestValueList& values) = 0;

    std::vector<AbTestEntry> CreateEntries();

    // More indices than this is a bug in the declarations.
    static constexpr int MaxIndex = 100;

protected:
    virtual void OnCreateEntries() = 0;

    // The test in slot `slot` (a member of the subclass's enumeration). A prefix declared twice
    // is logged and the second declaration dropped.
    template <class TEnum> void Set(TEnum slot, std::string prefix, std::vector<std::string> values)
    {
        Add(AbTestEntry(static_cast<int>(slot), std::move(prefix), std::move(values)));
    }

private:
    void Add(AbTestEntry entry);
    std::vector<AbTestEntry> ExtractActiveEntries() const;

    std::vector<AbTestEntry> entries; // in declaration order
};

} // namespace Morvek::HyperCasual
