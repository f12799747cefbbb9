#pragma once
// Plain records to and from JSON, field by field under the field's own name, in declaration
// order. A record type declares its fields once, in the file that reads or writes it (or a header
// only those files include: this library costs seconds of compile time in every unit that sees it):
//
//     struct SaveData { std::string usingSwordName = "DefaultSword"; std::vector<std::string> unlockedSwordNames; };
//     SD_JSON_RECORD(SaveData, usingSwordName, unlockedSwordNames)
//
// Reading keeps the record's current (default) value for every absent field, and for every field
// of the wrong type or out of range (logged as a warning). Nested records and vectors of records
// work as fields. Nothing here throws to the caller.

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Json {

template <class T> struct IsVector : std::false_type {
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
};

// Why a value does not fit a field of type F, or empty when it does. nlohmann converts numbers
// between types with plain casts (and bools to numbers); saves from outside must not wrap around.
template <class F, class BasicJson> std::string Mismatch(const BasicJson& j)
{
    if constexpr (std::is_same_v<F, bool>) {
        return j.is_boolean() ? std::string() : "expected a boolean, got " + std::string(j.type_name());
    } else if constexpr (std::is_integral_v<F>) {
        if (j.is_number_unsigned()) {
            return j.template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<F>::max())
                       ? std::string()
                       : "integer out of range";
        }
        if (j.is_number_integer()) {
            const int64_t v = j.template get<int64_t>();
            const bool fits = std::is_signed_v<F> ? (v >= static_cast<int64_t>(std::numeric_limits<F>::min()) &&
                                                     v <= static_cast<int64_t>(std::numeric_limits<F>::max()))
                                                  : v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<F>::max();
            return fits ? std::string() : "integer out of range";
        }
        return "expected an integer, got " + std::string(j.type_name());
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!j.is_number()) return "expected a number, got " + std::string(j.type_name());
        const double v = j.template get<double>();
        const bool fits = v >= -static_cast<double>(std::numeric_limits<F>::max()) &&
                          v <= static_cast<double>(std::numeric_limits<F>::max());
        return fits ? std::string() : "number out of range";
    } else if constexpr (IsVector<F>::value) {
        if (!j.is_array()) return "expected an array, got " + std::string(j.type_name());
        for (const auto& element : j) {
            if (std::string why = Mismatch<typename F::value_type>(element); !why.empty()) return "element: " + why;
        }
        return std::string();
    } else {
        return std::string(); // strings and records: nlohmann checks the type
    }
}

void ReportField(std::string_view name, std::string_view why);
[[noreturn]] void ThrowNotObject(std::string_view typeName);

template <class BasicJson, class F> void ReadField(const BasicJson& j, const char* name, F& field)
{
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (std::string why = Mismatch<F>(*it); !why.empty()) return ReportField(name, why);
    try {
        F value = field; // nested records start from the current values, so their absent fields keep them
        it->get_to(value);
        field = std::move(value);
    } catch (const std::exception& e) {
        ReportField(name, e.what());
    }
}

// The text of a value, indented by indent spaces (-1: on one line). Every JSON text the game
// writes (saves, reports, records) goes through here: strings may quote outside bytes (a damaged
// file in a log line), and their invalid UTF-8 is replaced by U+FFFD rather than thrown.
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

// Parses an object; on failure returns a discarded value and says why in error.
nlohmann::ordered_json ParseObject(std::string_view text, std::string& error);

void ReportParse(std::string_view error);

} // namespace Engine::Json

#define SD_JSON_RECORD_WRITE_(field) j[#field] = record.field;
#define SD_JSON_RECORD_READ_(field) ::Engine::Json::ReadField(j, #field, record.field);

// Declares to_json/from_json for a plain record, in the record's own namespace. Up to 64 fields.
#define SD_JSON_RECORD(Type, ...)                                                                                      \
    template <class BasicJson, std::enable_if_t<::nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>         \
    inline void to_json(BasicJson& j, const Type& record)                                                              \
    {                                                                                                                  \
        j = BasicJson::object();                                                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SD_JSON_RECORD_WRITE_, __VA_ARGS__))                                  \
    }                                                                                                                  \
    template <class BasicJson, std::enable_if_t<::nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>         \
    inline void from_json(const BasicJson& j, Type& record)                                                            \
    {                                                                                                                  \
        if (!j.is_object()) ::Engine::Json::ThrowNotObject(j.type_name());                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SD_JSON_RECORD_READ_, __VA_ARGS__))                                   \
    }

namespace Engine {

// The record as JSON text; pretty text is indented by four spaces.
template <class T> std::string ToJson(const T& record, bool pretty = false)
{
    return Json::Dump(nlohmann::ordered_json(record), pretty ? 4 : -1);
}

// Reads text into record. False when the text is not a JSON object: record is then untouched,
// and the reason goes to error when given, else to the log as a warning.
template <class T> bool FromJson(std::string_view text, T& record, std::string* error = nullptr)
{
    std::string why;
    const nlohmann::ordered_json j = Json::ParseObject(text, why);
    if (j.is_discarded()) {
        if (error)
            *error = why;
        else
            Json::ReportParse(why);
        return false;
    }
    T parsed = record;
    from_json(j, parsed);
    record = std::move(parsed);
    return true;
}

} // namespace Engine
