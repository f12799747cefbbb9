#pragma once
// An RGBA8 picture read back from the renderer. Rows run from the bottom up, like GL's.

#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // (0, 0) is the bottom-left pixel; outside the picture reads as clear.
    Color Pixel(int x, int y) const;
};

// Writes an 8-bit RGBA PNG (top row first, as viewers expect). Logs and returns false on failure.
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace Engine
