#pragma once
// A looping animated GIF of what the screen shows, for sharing: frames are added as the run
// draws them, scaled down to at most maxWidth pixels wide, each with its own 256-colour palette,
// and written as they come (one frame in memory). The file appears under its name only when
// closed whole.

#include "engine/render/Image.h"

#include <filesystem>
#include <memory>

class GifClip {
public:
    static constexpr int kMaxWidth = 640;

    // Logs and returns none when the file cannot be made.
    static std::unique_ptr<GifClip> Create(const std::filesystem::path& path, int frameCentiseconds);
    ~GifClip();
    GifClip(const GifClip&) = delete;
    GifClip& operator=(const GifClip&) = delete;

    // A frame as the renderer reads it (rows bottom up). The first frame fixes the clip's size;
    // frames of another size are refused.
    bool Add(const Engine::Image& frame);
    // Ends the file and puts it in place; false (logged) when anything failed on the way.
    bool Finish();
    int frames() const { return frames_; }

private:
    struct Impl;
    explicit GifClip(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    int frames_ = 0;
};
