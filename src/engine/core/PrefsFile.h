#pragma once
// The text form of the preference store: one JSON object, each key holding a one-member object
// that names its type, e.g. {"levelIndex": {"int": 3}, "volume": {"float": 0.5}}.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue>;

namespace PrefsFile {

std::string Format(const PrefMap& values);

// Nothing when the text is not a store at all (torn, empty, not an object); entries of an
// unknown shape are skipped with a warning, so one bad entry does not cost the others, and
// counted in skipped when given.
std::optional<PrefMap> Parse(std::string_view text, std::string& error, size_t* skipped = nullptr);

} // namespace PrefsFile
} // namespace Engine
