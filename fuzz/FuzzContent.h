#pragma once
// What the fuzz targets share: quiet logs, and a private asset root where each input is written
// as an ordinary content file, so it goes through the same resource loading as the game's own.
// Every folder of the built content is mirrored there by links, so an input may name real
// prefabs, materials and sounds next to itself.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace FuzzContent {

// Once per run, before the first input: logs quiet (lines of fuzzed content would drown the
// fuzzer's own output; only exceptions print), and the loaders' kinds and types registered.
void Start(void (*registerTypes)() = nullptr);

// The private asset root (made and set as the asset root on first use, removed at exit).
const std::filesystem::path& Root();

// Writes the input as the file at relative (under Root), replacing the previous input.
void Put(std::string_view relative, const uint8_t* data, size_t size);
void Remove(std::string_view relative);

// Drops every cached asset, so the next input is read afresh instead of from the cache.
void Forget();

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

} // namespace FuzzContent
