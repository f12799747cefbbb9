/*
 * Converts a preference map to JSON text and back. Format lets std::visit pick the EntryWriter
 * overload for the type held, which writes the type tag; Parse hands each entry to ParseEntry,
 * which uses that tag to choose the variant's type again.
 */
#include "engine/core/PrefsFile.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

namespace Engine::PrefsFile {

using nlohmann::ordered_json;

namespace {

struct EntryWriter {
    ordered_json operator()(int v) const { return {{"int", v}}; }
    ordered_json operator()(float v) const { return {{"float", v}}; }
    ordered_json operator()(const std::string& v) const { return {{"string", v}}; }
};

std::optional<PrefValue> ParseEntry(const ordered_json& entry, std::string& why)
{
    if (!entry.is_object() || entry.size() != 1) {
        why = "expected one typed value";
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& type = member.key();
    const ordered_json& value = member.value();
    if (type == "int") {
        // An empty reason means the value fits. Otherwise control drops to the final return with
        // why already filled in for the caller's warning.
        if (why = Json::Mismatch<int>(value); why.empty()) return value.get<int>();
    } else if (type == "float") {
        if (why = Json::Mismatch<float>(value); why.empty()) return static_cast<float>(value.get<double>());
    } else if (type == "string") {
        if (value.is_string()) return value.get<std::string>();
        why = "expected a string";
    } else {
        why = "unknown type \"" + type + "\"";
    }
    return std::nullopt;
}

} // namespace

std::string Format(const PrefMap& values)
{
    // Starts as an explicit object so that an empty map is written as {} and not null, which is
    // what a default-constructed value would give.
    ordered_json j = ordered_json::object();
    for (const auto& [key, value] : values)
        j[key] = std::visit(EntryWriter{}, value);
    return Json::Dump(j, 4) + "\n";
}

std::optional<PrefMap> Parse(std::string_view text, std::string& error, size_t* skipped)
{
    const ordered_json j = Json::ParseObject(text, error);
    if (j.is_discarded()) return std::nullopt;
    PrefMap values;
    // Reached only once the text has parsed; when Parse returns nothing, the caller's count is
    // left untouched.
    if (skipped) *skipped = 0;
    for (const auto& [key, entry] : j.items()) {
        std::string why;
        if (std::optional<PrefValue> value = ParseEntry(entry, why)) {
            values.emplace(key, std::move(*value));
            continue;
        }
        Log::Warning(fmt::format("Preference \"{}\" skipped: {}", key, why));
        if (skipped) ++*skipped;
    }
    return values;
}

} // namespace Engine::PrefsFile
