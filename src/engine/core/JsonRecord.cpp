/*
 * Implements the parts of JSON record handling that need no template: warnings, text output and
 * parsing. Parse errors come back as text with a discarded value, not as exceptions.
 */
#include "engine/core/JsonRecord.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Engine::Json {

void ReportField(std::string_view name, std::string_view why)
{
    Log::Warning(fmt::format("JSON field \"{}\" ignored, default kept: {}", name, why));
}

void ThrowNotObject(std::string_view typeName)
{
    // For a nested record, ReadField catches this and keeps the outer field's value.
    throw std::invalid_argument(fmt::format("expected an object, got {}", typeName));
}

std::string Dump(const nlohmann::ordered_json& value, int indent)
{
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json ParseObject(std::string_view text, std::string& error)
{
    try {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(text.begin(), text.end());
        if (j.is_object()) return j;
        error = fmt::format("expected a JSON object, got {}", j.type_name());
    } catch (const nlohmann::ordered_json::exception& e) {
        error = e.what();
    }
    // FromJson tests for this marker; an empty object "{}" is a valid result and differs from it.
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
}

void ReportParse(std::string_view error) { Log::Warning(fmt::format("JSON record not read: {}", error)); }

} // namespace Engine::Json
