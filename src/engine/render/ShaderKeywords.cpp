/*
 * Keeps one process-wide set of keywords and a counter that moves only when the set really
 * changes. Enable and Disable update both together; Defines turns the set into shader text.
 */
#include "engine/render/ShaderKeywords.h"

#include "engine/core/Log.h"

#include <cctype>

namespace Engine::ShaderKeywords {

namespace {

std::set<std::string, std::less<>>& Set()
{
    static std::set<std::string, std::less<>> keywords;
    return keywords;
}

uint32_t& Changes()
{
    static uint32_t changes = 0;
    return changes;
}

bool IsIdentifier(std::string_view k)
{
    // The cast matters: a negative char is undefined input for the cctype functions.
    if (k.empty() || std::isdigit(static_cast<unsigned char>(k[0]))) return false;
    for (char c : k)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

void Enable(std::string_view keyword)
{
    if (!IsIdentifier(keyword)) {
        Log::Error(fmt::format("Shader keyword \"{}\" is not an identifier", keyword));
        return;
    }
    // emplace reports whether the keyword was new, so enabling it twice leaves the counter alone.
    if (Set().emplace(keyword).second) ++Changes();
}

void Disable(std::string_view keyword)
{
    auto it = Set().find(keyword);
    if (it == Set().end()) return;
    Set().erase(it);
    ++Changes();
}

bool IsEnabled(std::string_view keyword) { return Set().find(keyword) != Set().end(); }

const std::set<std::string, std::less<>>& Enabled() { return Set(); }

uint32_t Generation() { return Changes(); }

std::string Defines()
{
    std::string out;
    // FOG alone gives the single line #define FOG 1.
    for (const std::string& k : Set()) out += "#define " + k + " 1\n";
    return out;
}

}  // namespace Engine::ShaderKeywords
