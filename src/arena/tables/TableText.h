#pragma once
// The text form of a table or path record: located first, so a table kept only as a serialized
// asset does not log a missing text file.

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TableText {

// The text at path when such a file exists; an empty file logs emptyMessage as an error and
// gives none.
std::optional<std::string> Read(std::string_view path, std::string_view emptyMessage);

// The record in text, or none after logging why under the loader's name.
template <class Record>
std::optional<Record> Parse(std::string_view text, std::string_view loader)
{
    Record record;
    std::string why;
    if (!Engine::FromJson(text, record, &why)) {
        Engine::Log::Error(fmt::format("{} : can't parse json : {}", loader, why));
        return std::nullopt;
    }
    return record;
}

// Level numbers loop over a period; negative numbers (damaged preferences) loop backwards.
// Wide arithmetic, so a period of maxIndex + 1 cannot overflow.
inline int LoopedIndex(int index, int64_t period) { return static_cast<int>(((index % period) + period) % period); }
inline int LoopCount(int index, int64_t period)
{
    return static_cast<int>((static_cast<int64_t>(index) - LoopedIndex(index, period)) / period);
}

}  // namespace TableText
