/*
 * Collects a subclass's test declarations and turns them into a table indexed by slot number.
 * CreateEntries runs OnCreateEntries, whose Set calls arrive in Add, and ExtractActiveEntries then
 * places the collected entries.
 */
#include "hypercasual/AbTestsBase.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Morvek::HyperCasual {

std::vector<AbTestEntry> AbTestsBase::CreateEntries()
{
    // Without this, a second call would find its own earlier prefixes and drop every declaration
    // as a duplicate.
    entries.clear();
    OnCreateEntries();
    return ExtractActiveEntries();
}

void AbTestsBase::Add(AbTestEntry entry)
{
    const bool known =
        std::any_of(entries.begin(), entries.end(), [&](const AbTestEntry& e) { return e.prefix == entry.prefix; });
    if (known) {
        Engine::Log::Exception("AB Test prefix declared twice: " + entry.prefix);
        return;
    }
    entries.push_back(std::move(entry));
}

std::vector<AbTestEntry> AbTestsBase::ExtractActiveEntries() const
{
    int last = -1;
    for (const AbTestEntry& e : entries)
        last = std::max(last, e.index);
    if (last >= MaxIndex) {
        Engine::Log::Exception("AB Test index over 100. BUG!");
        // One index of 100 or more empties the whole table, as the size below becomes 0.
        last = -1;
    }
    std::vector<AbTestEntry> slots(static_cast<size_t>(last + 1));
    for (const AbTestEntry& e : entries) {
        if (e.index < 0 || e.index > last) continue;
        AbTestEntry& slot = slots[static_cast<size_t>(e.index)];
        // A test with one value (or none) is a placeholder any real test may take over.
        if (slot.IsEmptySlot() || slot.values.size() < 2) {
            // Among placeholders the later one wins; a placeholder never displaces a real test,
            // and of two real tests the first stays.
            slot = e;
        } else if (e.values.size() >= 2) {
            Engine::Log::Exception(fmt::format("AB Test Index Duplication: {}: {} and {} values:{}", e.index,
                                               slot.prefix, e.prefix, e.values.size()));
        }
    }
    std::string table = "[Active AB Tests]";
    for (size_t i = 0; i < slots.size(); ++i)
        table += fmt::format("\n{}\t{}", i, slots[i].prefix);
    Engine::Log::Info(table);
    return slots;
}

} // namespace Morvek::HyperCasual
