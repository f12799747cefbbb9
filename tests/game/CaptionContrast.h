#pragma once
// How well a caption stands out, read from rendered pixels: the caption's face pixels (those it
// changed to about its face colour) against the pixels within a few pixels around them, as the
// ratio of relative luminances used for text legibility, (L1 + 0.05) / (L2 + 0.05).

#include "engine/math/Color.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

struct CaptionContrast {
    double ratio = 0.0;
    int facePixels = 0;
    // Bounding box of the face pixels, x0, y0 inclusive, x1, y1 exclusive.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline double RelativeLuminance(Engine::Color c)
{
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((static_cast<double>(v) + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

inline bool SamePixel(const Engine::Image& a, const Engine::Image& b, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
    for (size_t k = 0; k < 3; ++k)
        if (std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b.rgba[i + k])) > 2) return false;
    return true;
}

// with: the frame with the caption; without: the same frame with the caption hidden. The ring is
// every pixel within ringWidth of a face pixel that is not one itself.
inline CaptionContrast MeasureCaption(const Engine::Image& with, const Engine::Image& without, Engine::Color face,
                                      int ringWidth = 3, float tolerance = 0.06f)
{
    const int w = with.width, h = with.height;
    std::vector<char> isFace(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    CaptionContrast result{0.0, 0, w, h, 0, 0};
    std::vector<double> faceLuminance, ringLuminance;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Engine::Color c = with.Pixel(x, y);
            const bool near = std::fabs(c.r - face.r) < tolerance && std::fabs(c.g - face.g) < tolerance &&
                              std::fabs(c.b - face.b) < tolerance;
            if (!near || SamePixel(with, without, x, y)) continue;
            isFace[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = 1;
            faceLuminance.push_back(RelativeLuminance(c));
            result.x0 = std::min(result.x0, x);
            result.y0 = std::min(result.y0, y);
            result.x1 = std::max(result.x1, x + 1);
            result.y1 = std::max(result.y1, y + 1);
        }
    }
    result.facePixels = static_cast<int>(faceLuminance.size());
    if (faceLuminance.empty()) return result;
    for (int y = std::max(0, result.y0 - ringWidth); y < std::min(h, result.y1 + ringWidth); ++y) {
        for (int x = std::max(0, result.x0 - ringWidth); x < std::min(w, result.x1 + ringWidth); ++x) {
            if (isFace[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]) continue;
            bool nearFace = false;
            for (int dy = -ringWidth; dy <= ringWidth && !nearFace; ++dy)
                for (int dx = -ringWidth; dx <= ringWidth && !nearFace; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    nearFace = nx >= 0 && ny >= 0 && nx < w && ny < h &&
                               isFace[static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)];
                }
            if (nearFace) ringLuminance.push_back(RelativeLuminance(with.Pixel(x, y)));
        }
    }
    const double a = Median(faceLuminance), b = Median(ringLuminance);
    result.ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return result;
}
