/*
 * Writes frames one after another into an animated GIF through giflib. Create opens a ".partial"
 * file beside the target; the first Add fixes the size and writes the header, and each Add shrinks
 * its frame, picks a palette, dithers and writes the result. Finish closes the file and renames it
 * to its real name. Any giflib failure sets a lasting failed flag: later Adds are refused, Finish
 * does not rename, and destroying the clip removes the partial file.
 */
#include "app/GifClip.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Maps pixels to the palette through a 4x4 ordered dither: the sky's and the ground's gradients
// come out as fine, stable patterns instead of bands (and stable patterns compress well).
void Dither(int width, int height, const std::vector<GifByteType>& r, const std::vector<GifByteType>& g,
            const std::vector<GifByteType>& b, const std::vector<GifColorType>& palette, int colours,
            std::vector<GifByteType>& indices)
{
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Nearest palette entry for each colour of 5 bits a channel, found when first met.
    constexpr uint16_t kUnknown = 0xFFFF;
    // Covers all 32768 keys and is built anew for each call, since each frame has its own palette.
    // Palette indices end at 255, so kUnknown cannot be mistaken for one.
    std::vector<uint16_t> nearest(32 * 32 * 32, kUnknown);
    auto lookup = [&](int key) {
        uint16_t& entry = nearest[static_cast<size_t>(key)];
        if (entry != kUnknown) return static_cast<GifByteType>(entry);
        // Each 5-bit level stands for 8 values and is compared by its middle: level 12 covers 96
        // to 103 and becomes 100.
        const int cr = ((key >> 10) & 31) * 8 + 4, cg = ((key >> 5) & 31) * 8 + 4, cb = (key & 31) * 8 + 4;
        int best = 0, bestDistance = 1 << 30;
        for (int p = 0; p < colours; ++p) {
            const GifColorType& c = palette[static_cast<size_t>(p)];
            const int dr = cr - c.Red, dg = cg - c.Green, db = cb - c.Blue;
            // Squared distance with green weighted most and blue least. It stays below 9 * 255 *
            // 255 = 585225, well under the starting 1 << 30, so the first entry always replaces
            // it.
            const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (distance < bestDistance) bestDistance = distance, best = p;
        }
        entry = static_cast<uint16_t>(best);
        return static_cast<GifByteType>(best);
    };
    // The clamp keeps the key within 15 bits: 3 - 8 would give level -1 and 255 + 7 level 32.
    auto level = [](int v, int offset) { return std::clamp((v + offset) >> 3, 0, 31); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // Runs from -8 to 7. A value of 100 falls on level 11 in 4 of the 16 cells, on 12 in 8
            // and on 13 in 4, so the average stays at 12.
            const int offset = kBayer[y & 3][x & 3] - 8;  // about one palette step either way
            indices[i] = lookup((level(r[i], offset) << 10) | (level(g[i], offset) << 5) | level(b[i], offset));
        }
    }
}

}  // namespace

struct GifClip::Impl {
    std::filesystem::path path;
    std::filesystem::path partial;  // written here, renamed when whole
    GifFileType* gif = nullptr;
    int centiseconds = 5;
    int sourceWidth = 0, sourceHeight = 0;
    int width = 0, height = 0, factor = 1;
    bool failed = false;

    // Closes the file before removing it. An empty partial means there is nothing to remove,
    // either because Finish has renamed the file or because it was never opened. The error code
    // form of remove keeps the destructor from throwing.
    ~Impl()
    {
        if (gif) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
        if (!partial.empty()) {
            std::error_code ec;
            std::filesystem::remove(partial, ec);
        }
    }

    bool Check(int result, const char* what)
    {
        if (result == GIF_OK) return true;
        Engine::Log::Error(fmt::format("GifClip: {} failed for {}: {}", what, path.string(),
                                       GifErrorString(gif ? gif->Error : 0)));
        failed = true;
        return false;
    }

    // Screen size, the loop forever block, once, from the first frame.
    bool Begin(int w, int h)
    {
        sourceWidth = w;
        sourceHeight = h;
        // Rounded up, so the width never exceeds kMaxWidth: 1920 gives 3 and a width of 640, 1000
        // gives 2 and a width of 500. Pixels left over by the division are dropped at the right
        // and bottom edges.
        factor = std::max(1, (w + kMaxWidth - 1) / kMaxWidth);
        width = w / factor;
        height = h / factor;
        // The loop and timing blocks are GIF89a extensions, so the version has to be set before
        // the screen descriptor is written.
        EGifSetGifVersion(gif, true);
        if (!Check(EGifPutScreenDesc(gif, width, height, 8, 0, nullptr), "the screen")) return false;
        static const unsigned char kNetscape[] = "NETSCAPE2.0";
        // Sub-block 1 followed by a 16-bit loop count, where 0 means without end.
        static const unsigned char kForever[] = {1, 0, 0};
        return Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "the loop block") &&
               Check(EGifPutExtensionBlock(gif, 11, kNetscape), "the loop block") &&
               Check(EGifPutExtensionBlock(gif, 3, kForever), "the loop block") &&
               Check(EGifPutExtensionTrailer(gif), "the loop block");
    }
};

std::unique_ptr<GifClip> GifClip::Create(const std::filesystem::path& path, int frameCentiseconds)
{
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->partial = path;
    impl->partial += ".partial";
    impl->centiseconds = std::clamp(frameCentiseconds, 2, 100);
    int error = 0;
    // Opened here rather than by giflib, which makes files only their owner may read.
    const int fd = ::open(impl->partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // Once this succeeds, giflib owns fd and closes it along with the GIF; when it fails, fd is
    // still ours to close.
    impl->gif = fd >= 0 ? EGifOpenFileHandle(fd, &error) : nullptr;
    if (fd < 0) {
        Engine::Log::Error(fmt::format("GifClip: cannot write {}: {}", path.string(), std::strerror(errno)));
        // Nothing was opened, so the destructor must not delete a file that may already be there
        // under that name.
        impl->partial.clear();
        return nullptr;
    }
    if (!impl->gif) {
        ::close(fd);
        Engine::Log::Error(fmt::format("GifClip: cannot write {}: {}", path.string(), GifErrorString(error)));
        return nullptr;  // the partial file goes with impl
    }
    return std::unique_ptr<GifClip>(new GifClip(std::move(impl)));
}

GifClip::GifClip(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GifClip::~GifClip() = default;

bool GifClip::Add(const Engine::Image& frame)
{
    Impl& m = *impl_;
    if (m.failed || frame.width <= 0 || frame.height <= 0) return false;
    // Begin runs only once: if the first frame fails after it, failed is set and the next Add
    // stops at the line above.
    if (frames_ == 0 && !m.Begin(frame.width, frame.height)) return false;
    if (frame.width != m.sourceWidth || frame.height != m.sourceHeight) {
        Engine::Log::Warning(fmt::format("GifClip: a {}x{} frame in a {}x{} clip is left out", frame.width,
                                         frame.height, m.sourceWidth, m.sourceHeight));
        return false;
    }
    // Box-filtered down, rows turned top first, channels apart as the quantizer wants them.
    const size_t count = static_cast<size_t>(m.width) * static_cast<size_t>(m.height);
    std::vector<GifByteType> r(count), g(count), b(count), indices(count);
    const int f = m.factor;
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < f; ++dy) {
                // Turns the rows over: with a height of 720 and a factor of 2, output row 0
                // averages source rows 719 and 718.
                const int sy = frame.height - 1 - (y * f + dy);
                const uint8_t* row = &frame.rgba[static_cast<size_t>(sy) * static_cast<size_t>(frame.width) * 4];
                for (int dx = 0; dx < f; ++dx)
                    for (int c = 0; c < 3; ++c) sum[c] += row[static_cast<size_t>(x * f + dx) * 4 + static_cast<size_t>(c)];
            }
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x);
            r[i] = static_cast<GifByteType>(sum[0] / (f * f));
            g[i] = static_cast<GifByteType>(sum[1] / (f * f));
            b[i] = static_cast<GifByteType>(sum[2] / (f * f));
        }
    }
    int colours = 256;
    std::vector<GifColorType> palette(256);
    // Only the palette and the count of colours are used from this; the indices it fills in are
    // overwritten by Dither.
    if (!m.Check(GifQuantizeBuffer(static_cast<unsigned>(m.width), static_cast<unsigned>(m.height), &colours, r.data(),
                                   g.data(), b.data(), indices.data(), palette.data()),
                 "colour reduction"))
        return false;
    Dither(m.width, m.height, r, g, b, palette, colours, indices);
    // giflib accepts only powers of two as map sizes, so the map has all 256 entries even when
    // fewer colours are in use.
    ColorMapObject* map = GifMakeMapObject(256, palette.data());
    GraphicsControlBlock timing{};
    timing.DisposalMode = DISPOSE_DO_NOT;
    timing.DelayTime = m.centiseconds;
    timing.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&timing, extension);
    // The timing extension applies to the image after it, so it has to go first.
    bool ok = m.Check(EGifPutExtension(m.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), "frame timing") &&
              m.Check(EGifPutImageDesc(m.gif, 0, 0, m.width, m.height, false, map), "a frame");
    for (int y = 0; ok && y < m.height; ++y)
        ok = m.Check(EGifPutLine(m.gif, &indices[static_cast<size_t>(y) * static_cast<size_t>(m.width)], m.width), "a frame");
    GifFreeMapObject(map);
    if (ok) ++frames_;
    return ok;
}

bool GifClip::Finish()
{
    Impl& m = *impl_;
    // A second call ends here, as the first one has already closed the file.
    if (!m.gif) return false;
    if (frames_ == 0) {
        Engine::Log::Error("GifClip: no frame was drawn; nothing written to " + m.path.string());
        m.failed = true;
    }
    int error = 0;
    const int closed = EGifCloseFile(m.gif, &error);
    // Cleared whatever the outcome, so the destructor does not close it again.
    m.gif = nullptr;
    if (closed != GIF_OK && !m.failed) {
        Engine::Log::Error(fmt::format("GifClip: cannot finish {}: {}", m.path.string(), GifErrorString(error)));
        m.failed = true;
    }
    if (m.failed) return false;
    std::error_code ec;
    // Comes after the close, which writes the GIF's trailer. If the rename fails, partial keeps
    // its name and the destructor deletes the file.
    std::filesystem::rename(m.partial, m.path, ec);
    if (ec) {
        Engine::Log::Error(fmt::format("GifClip: cannot put {} in place: {}", m.path.string(), ec.message()));
        return false;
    }
    m.partial.clear();
    Engine::Log::Info(fmt::format("GifClip: {} frames written to {}", frames_, m.path.string()));
    return true;
}
