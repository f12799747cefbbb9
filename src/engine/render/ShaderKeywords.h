#pragma once
// Global shader keywords: each enabled keyword is a #define in every built-in shader.
// Programs are compiled per keyword set on first use, so toggling costs one compile once.
// The lit shader honours "FOG" (distance fog towards the sky's horizon colour).

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Engine::ShaderKeywords {

// Keywords are identifiers ([A-Za-z_][A-Za-z0-9_]*); anything else is refused with a log line.
void Enable(std::string_view keyword);
void Disable(std::string_view keyword);
bool IsEnabled(std::string_view keyword);
const std::set<std::string, std::less<>>& Enabled();
// Changes whenever the enabled set does, so callers can cache what they built from it.
uint32_t Generation();
// The #define lines for the enabled set, in a stable order.
std::string Defines();

}  // namespace Engine::ShaderKeywords
