/*
 * Reads single pixels from an RGBA image and saves whole images as 8-bit PNG files through libpng.
 * WritePng checks the buffer size first, then opens the file, sets up libpng and writes the rows;
 * the failures it detects are logged and answered with false.
 */
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace Engine {

Color Image::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool WritePng(const std::filesystem::path& path, const Image& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Log::Error(fmt::format("Screenshot {}: empty or malformed image", path.string()));
        return false;
    }
    // The error code overload does not throw; a folder that could not be made shows up as the
    // failed open below.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.string().c_str(), "wb"), &std::fclose);
    if (!file) {
        Log::Error(fmt::format("Screenshot {}: cannot open for writing", path.string()));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failures, since it is also null when png is.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        Log::Error(fmt::format("Screenshot {}: libpng unavailable", path.string()));
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    // PNG stores the top row first while the image holds the bottom row first, so the row pointers
    // run backwards: with height 3, rows[0] points at image row 2. The cast only satisfies
    // libpng's signature; writing does not modify the pixels.
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            &image.rgba[static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) * 4]);
    // libpng reports errors by jumping back here. The file and rows are created before this point
    // so that the jump skips no destructor; keep new objects with destructors out of the calls
    // below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Error(fmt::format("Screenshot {}: write failed", path.string()));
        return false;
    }
    png_init_io(png, file.get());
    // Level 1 and one cheap filter instead of trying all five per row: screenshots are taken
    // mid-game (and end every one-frame start-up run), speed matters more than size.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace Engine
