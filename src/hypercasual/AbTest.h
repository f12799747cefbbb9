#pragma once
// A/B tests: what the game defines (AbTestEntry) and the typed lookups of the values drawn for
// this installation (AbTestValueList). The stored form is one string per test index,
// prefix + "_" + value, with empty strings where no test is defined.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Morvek::HyperCasual {

struct AbTestEntry {
    int index = -1;
    std::string prefix;
    std::vector<std::string> values; // the first one is the default of the entry-only lookups

    AbTestEntry() = default;
    AbTestEntry(int index, std::string prefix, std::vector<std::string> values)
        : index(index), prefix(std::move(prefix)), values(std::move(values))
    {
    }
    static AbTestEntry CreateBool(int index, std::string prefix) { return {index, std::move(prefix), {"on", "off"}}; }
    // An empty slot of the game's table of tests (no prefix, no values).
    bool IsEmptySlot() const { return prefix.empty() && values.empty(); }
};

// Appends one drawn value per defined entry, in sequence order. An entry lands at its index only
// when the list had exactly that many elements: entries must come in ascending index order.
void AssignAbTests(std::span<const AbTestEntry> entries, std::vector<std::string>& values);

// A read-only view of the stored values; lookups never fail, they fall back to the default.
class AbTestValueList {
public:
    explicit AbTestValueList(const std::vector<std::string>* values) : values(values) {}

    std::optional<std::string> GetTestGroupRawValue(int index) const;
    bool TryGetTestGroupStringValue(std::string& value, int index, std::string_view prefix) const;
    bool HasTestGroupValue(const AbTestEntry& entry) const;

    std::string GetTestGroupStringValue(int index, std::string_view prefix, std::string_view defaultValue) const;
    std::string GetTestGroupStringValue(const AbTestEntry& entry) const;
    std::string GetTestGroupStringValue(const AbTestEntry* entry, std::string_view defaultValue) const;

    bool GetTestGroupBoolValue(int index, std::string_view prefix, bool defaultValue) const;
    bool GetTestGroupBoolValue(const AbTestEntry& entry) const;
    bool GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const;

    int GetTestGroupIntValue(int index, std::string_view prefix, int defaultValue) const;
    int GetTestGroupIntValue(const AbTestEntry& entry) const;
    int GetTestGroupIntValue(const AbTestEntry* entry, int defaultValue) const;

    float GetTestGroupFloatValue(int index, std::string_view prefix, float defaultValue) const;
    float GetTestGroupFloatValue(const AbTestEntry& entry) const;
    float GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const;

    // "on" / "off" in any case; anything else (none, empty, "yes") gives defaultValue.
    static bool ToBool(const std::optional<std::string>& value, bool defaultValue);
    // The whole text as a number, else defaultValue.
    static int ToInt(const std::optional<std::string>& value, int defaultValue);
    static float ToFloat(const std::optional<std::string>& value, float defaultValue);

private:
    std::optional<std::string> Value(int index, std::string_view prefix) const;

    const std::vector<std::string>* values;
};

} // namespace Morvek::HyperCasual
