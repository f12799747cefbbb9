// Declaring tests by slot: duplicates, placeholders and out-of-range indices.

#include "hypercasual/AbTestsBase.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using Morvek::HyperCasual::AbTestEntry;

// The enumerator values are the slot indices. Third is 3, so that slot 2 is left as a gap.
enum class Slot { First = 0, Second = 1, Third = 3, Far = 100 };

// Replays a case's list of declarations when the base class asks for its entries, so one class
// serves every row of the table.
class DeclaredTests final : public Morvek::HyperCasual::AbTestsBase {
public:
    std::vector<std::pair<Slot, AbTestEntry>> declarations;
    void FetchAssigned(const Morvek::HyperCasual::AbTestValueList&) override {}

protected:
    void OnCreateEntries() override
    {
        // List order matters, because the outcome of two declarations for one slot depends on
        // which comes first. The slot comes from the pair; the index inside the entry, 0 in every
        // row, is not passed on.
        for (const auto& [slot, entry] : declarations)
            Set(slot, entry.prefix, entry.values);
    }
};

// An empty string in the result stands for a slot that no test took.
std::vector<std::string> Prefixes(const std::vector<AbTestEntry>& slots)
{
    std::vector<std::string> out;
    for (const AbTestEntry& e : slots)
        out.push_back(e.prefix);
    return out;
}

} // namespace

TEST(AbTestsBase, SlotsKeepTheFirstRealTestAndLetRealTestsReplacePlaceholders)
{
    // The result reaches only as far as the highest slot taken: slots 3 and 0 give four entries,
    // "A", two empty ones and "C". A repeated prefix is dropped, leaving one entry, while index
    // 100 empties the whole result, "A" included. Placeholders in these rows have one value, real
    // tests two.
    const struct {
        const char* what;
        std::vector<std::pair<Slot, AbTestEntry>> declarations;
        std::vector<std::string> prefixes;
        bool exceptionLogged;
    } cases[] = {
        {"gaps stay empty",
         {{Slot::Third, {0, "C", {"1", "2"}}}, {Slot::First, {0, "A", {"1", "2"}}}},
         {"A", "", "", "C"},
         false},
        {"a placeholder gives way",
         {{Slot::First, {0, "Off", {"0"}}}, {Slot::First, {0, "A", {"x", "y"}}}},
         {"A"},
         false},
        {"a placeholder after a real test is ignored",
         {{Slot::First, {0, "A", {"x", "y"}}}, {Slot::First, {0, "Off", {"0"}}}},
         {"A"},
         false},
        {"two real tests in one slot: the first stays",
         {{Slot::Second, {0, "A", {"x", "y"}}}, {Slot::Second, {0, "B", {"1", "2"}}}},
         {"", "A"},
         true},
        {"a prefix twice", {{Slot::First, {0, "A", {"x", "y"}}}, {Slot::Second, {0, "A", {"1", "2"}}}}, {"A"}, true},
        {"an index of 100", {{Slot::First, {0, "A", {"x", "y"}}}, {Slot::Far, {0, "Z", {"1", "2"}}}}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> exceptions;
        // A bad declaration shows up as a logged exception while CreateEntries still returns. The
        // callback writes to a vector local to this pass, so it must be unsubscribed before the
        // pass ends.
        const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& m) {
            if (type == Engine::LogType::Exception) exceptions.push_back(m);
        });
        DeclaredTests tests;
        tests.declarations = c.declarations;
        const std::vector<AbTestEntry> slots = tests.CreateEntries();
        Engine::Log::Unsubscribe(token);
        EXPECT_EQ(Prefixes(slots), c.prefixes);
        EXPECT_EQ(!exceptions.empty(), c.exceptionLogged);
    }
}
