/*
 * Draws one value per A/B test and reads the draws back as text, switches or numbers.
 * AssignAbTests fills the list that AbTestValueList later views through a pointer, so the view
 * owns nothing and sees the list as it stands at each lookup. Typed lookups by index and prefix go
 * through Value, where a missing or mismatched string becomes nullopt, and a converter then turns
 * text or nullopt into the result. The overloads taking an entry by reference resolve the text
 * first, falling back to the entry's first value, and convert afterwards.
 */
#include "hypercasual/AbTest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Morvek::HyperCasual {

void AssignAbTests(std::span<const AbTestEntry> entries, std::vector<std::string>& values)
{
    for (const AbTestEntry& entry : entries) {
        if (entry.IsEmptySlot()) continue;
        // A prefix without values is a declaration error, unlike the empty slot above. Nothing is
        // appended for it, so a later entry's padding fills the gap.
        if (entry.values.empty()) {
            Engine::Log::Error(fmt::format("SystemService.InitializeAbTest(): Entry has no value. index={} prefix={}",
                                           entry.index, entry.prefix));
            continue;
        }
        // Pads undefined tests with empty strings: with one element stored and an entry at index
        // 3, positions 1 and 2 become empty and the draw lands at 3.
        while (static_cast<int>(values.size()) < entry.index)
            values.emplace_back();
        // The draw is used as an unchecked index, so it relies on Range leaving out its upper
        // bound.
        const int k = Engine::Random::Range(0, static_cast<int>(entry.values.size()));
        values.push_back(entry.prefix + "_" + entry.values[static_cast<size_t>(k)]);
    }
}

std::optional<std::string> AbTestValueList::GetTestGroupRawValue(int index) const
{
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. A
    // padded position inside the list gives an empty string, not nullopt.
    if (!values || index < 0 || static_cast<size_t>(index) >= values->size()) return std::nullopt;
    return (*values)[static_cast<size_t>(index)];
}

bool AbTestValueList::TryGetTestGroupStringValue(std::string& value, int index, std::string_view prefix) const
{
    const std::optional<std::string> raw = GetTestGroupRawValue(index);
    // The size test comes first so that a character exists at prefix.size(). With prefix "color",
    // "color_red" gives "red", while "colors_red" fails on the separator; this keeps a string
    // stored for another test from being read as this one. "color_" succeeds with an empty value.
    if (!raw || raw->size() <= prefix.size() || !raw->starts_with(prefix) || (*raw)[prefix.size()] != '_') {
        value.clear();
        return false;
    }
    value = raw->substr(prefix.size() + 1);
    return true;
}

std::optional<std::string> AbTestValueList::Value(int index, std::string_view prefix) const
{
    std::string value;
    if (!TryGetTestGroupStringValue(value, index, prefix)) return std::nullopt;
    return value;
}

bool AbTestValueList::HasTestGroupValue(const AbTestEntry& entry) const
{
    // Only the prefix is matched, so a stored value that the entry no longer lists still counts.
    return Value(entry.index, entry.prefix).has_value();
}

std::string AbTestValueList::GetTestGroupStringValue(int index, std::string_view prefix,
                                                     std::string_view defaultValue) const
{
    // The default replaces a missing value only; a stored empty value is returned as it is.
    return Value(index, prefix).value_or(std::string(defaultValue));
}

std::string AbTestValueList::GetTestGroupStringValue(const AbTestEntry& entry) const
{
    // The conditional makes a temporary string that lives until the call has returned, so the view
    // passed on stays valid.
    return GetTestGroupStringValue(entry.index, entry.prefix, entry.values.empty() ? "" : entry.values.front());
}

std::string AbTestValueList::GetTestGroupStringValue(const AbTestEntry* entry, std::string_view defaultValue) const
{
    // The caller's default applies here even when the entry lists values of its own.
    return entry ? GetTestGroupStringValue(entry->index, entry->prefix, defaultValue) : std::string(defaultValue);
}

bool AbTestValueList::GetTestGroupBoolValue(int index, std::string_view prefix, bool defaultValue) const
{
    return ToBool(Value(index, prefix), defaultValue);
}

bool AbTestValueList::GetTestGroupBoolValue(const AbTestEntry& entry) const
{
    // An entry from CreateBool lists "on" first, so it reads as true when nothing is stored. The
    // false applies only to text that is neither "on" nor "off".
    return ToBool(GetTestGroupStringValue(entry), false);
}

bool AbTestValueList::GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const
{
    return entry ? GetTestGroupBoolValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

int AbTestValueList::GetTestGroupIntValue(int index, std::string_view prefix, int defaultValue) const
{
    return ToInt(Value(index, prefix), defaultValue);
}

int AbTestValueList::GetTestGroupIntValue(const AbTestEntry& entry) const
{
    // With values {"3", "5"} and nothing stored, the text is "3" and the result 3; 0 is left for
    // text that is not an int.
    return ToInt(GetTestGroupStringValue(entry), 0);
}

int AbTestValueList::GetTestGroupIntValue(const AbTestEntry* entry, int defaultValue) const
{
    return entry ? GetTestGroupIntValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

float AbTestValueList::GetTestGroupFloatValue(int index, std::string_view prefix, float defaultValue) const
{
    return ToFloat(Value(index, prefix), defaultValue);
}

float AbTestValueList::GetTestGroupFloatValue(const AbTestEntry& entry) const
{
    return ToFloat(GetTestGroupStringValue(entry), 0.0f);
}

float AbTestValueList::GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const
{
    return entry ? GetTestGroupFloatValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

bool AbTestValueList::ToBool(const std::optional<std::string>& value, bool defaultValue)
{
    if (!value || value->empty()) return defaultValue;
    std::string lower = *value;
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "on") return true;
    if (lower == "off") return false;
    return defaultValue;
}

namespace {

template <class T> T ParseWhole(const std::optional<std::string>& value, T defaultValue)
{
    if (!value || value->empty()) return defaultValue;
    T parsed{};
    const char* end = value->data() + value->size();
    const auto [ptr, ec] = std::from_chars(value->data(), end, parsed);
    // Both tests are needed: "12px" parses to 12 but stops before the end, and a number too large
    // for T reports an error. Each gives defaultValue.
    return ec == std::errc() && ptr == end ? parsed : defaultValue;
}

} // namespace

int AbTestValueList::ToInt(const std::optional<std::string>& value, int defaultValue)
{
    return ParseWhole(value, defaultValue);
}

float AbTestValueList::ToFloat(const std::optional<std::string>& value, float defaultValue)
{
    return ParseWhole(value, defaultValue);
}

} // namespace Morvek::HyperCasual
