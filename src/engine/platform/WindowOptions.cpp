/*
 * Splits a resolution text at its first x and reads both sides as whole numbers within the window
 * limits.
 */
#include "engine/platform/WindowOptions.h"

#include <charconv>

namespace Engine {

namespace {

std::optional<int> ParseSide(std::string_view text)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "720p" fails, as does a value too large for int.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (value < MinWindowSide || value > MaxWindowSide) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Resolution> ParseResolution(std::string_view text)
{
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseSide(text.substr(0, x));
    // A second x stays in this part, so "1280x720x2" is refused.
    auto h = ParseSide(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return Resolution{*w, *h};
}

}  // namespace Engine
