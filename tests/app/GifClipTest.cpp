// Clips as a player shares them: decoded back with giflib, a clip must loop, keep its frames in
// order with their timing, be small enough to share, and show the duel moving.

#include "app/App.h"
#include "app/GifClip.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The defaults stand for a file that could not be decoded: no size, no frames, no loop. The delays
// are in hundredths of a second, the unit GIF uses.
struct Decoded {
    int width = 0, height = 0, frames = 0;
    bool loops = false;
    std::vector<int> delays;
    std::vector<std::vector<uint8_t>> rgb;  // per frame, top row first
};

Decoded Decode(const std::filesystem::path& path)
{
    Decoded d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return d;
    // DGifSlurp reads the whole file into SavedImages. If it fails, the defaults are returned, but
    // the file is closed all the same.
    if (DGifSlurp(gif) == GIF_OK) {
        d.width = gif->SWidth;
        d.height = gif->SHeight;
        d.frames = gif->ImageCount;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            for (int e = 0; e < image.ExtensionBlockCount; ++e) {
                const ExtensionBlock& block = image.ExtensionBlocks[e];
                // The looping mark is an application extension with an 11-byte identifier. The
                // bytes are not null-terminated, so the length is checked before they are read as
                // text.
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                    std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0")
                    d.loops = true;
            }
            // Zeroed first, so a frame without timing of its own reads as delay 0.
            GraphicsControlBlock timing{};
            DGifSavedExtensionToGCB(gif, i, &timing);
            d.delays.push_back(timing.DelayTime);
            // A frame's own palette takes precedence over the one shared by the file.
            const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
            std::vector<uint8_t> rgb;
            // The raster holds one palette index per pixel. Written out as three bytes each, pixel
            // p has its red at 3 * p.
            for (int p = 0; p < image.ImageDesc.Width * image.ImageDesc.Height; ++p) {
                const GifColorType c = map->Colors[image.RasterBits[p]];
                rgb.insert(rgb.end(), {c.Red, c.Green, c.Blue});
            }
            d.rgb.push_back(std::move(rgb));
        }
    }
    DGifCloseFile(gif, &error);
    return d;
}

Engine::Image Filled(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    Engine::Image image{w, h, {}};
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return image;
}

std::filesystem::path Scratch(const char* name)
{
    auto dir = std::filesystem::path(testing::TempDir()) / "gif-clip";
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    // A file left by an earlier run must not pass for one this test wrote.
    std::filesystem::remove(path);
    return path;
}

}  // namespace

TEST(GifClip, FramesComeBackInOrderLoopingAtTheirPaceAndSmallEnoughToShare)
{
    // The sizes fit division by a whole number that brings the width to 640 or less: 1280 / 2 and
    // 1920 / 3 give 640, and 641 / 2 gives 320 with the remainder dropped.
    struct Case {
        int w, h;
        int clipW, clipH;
    } cases[] = {{200, 100, 200, 100}, {1280, 720, 640, 360}, {1920, 1080, 640, 360}, {641, 100, 320, 50}};
    for (const Case& c : cases) {
        const auto path = Scratch("sizes.gif");
        auto clip = GifClip::Create(path, 5);
        ASSERT_TRUE(clip);
        Engine::Image top = Filled(c.w, c.h, 10, 20, 200);
        // The picture's top rows (the end of a bottom-up image) are red: the clip must show them first.
        for (int x = 0; x < c.w * 4 * 4; x += 4) {
            auto& px = top.rgba;
            // Four rows of four bytes a pixel are w * 16 bytes. For 200x100 that is 3200 of 80000,
            // so the red starts at 76800. Four rows still fill the clip's first row when three are
            // merged into one.
            const size_t at = px.size() - static_cast<size_t>(c.w) * 16 + static_cast<size_t>(x);
            px[at] = 250, px[at + 1] = 0, px[at + 2] = 0;
        }
        ASSERT_TRUE(clip->Add(top));
        ASSERT_TRUE(clip->Add(Filled(c.w, c.h, 0, 200, 0)));
        // The refused frame must leave the clip usable: it still finishes, with two frames.
        EXPECT_FALSE(clip->Add(Filled(c.w / 2, c.h, 0, 0, 0))) << "another size is refused";
        ASSERT_TRUE(clip->Finish());
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));

        const Decoded d = Decode(path);
        EXPECT_EQ(d.width, c.clipW) << c.w;
        EXPECT_EQ(d.height, c.clipH) << c.w;
        ASSERT_EQ(d.frames, 2);
        EXPECT_TRUE(d.loops);
        // Five hundredths of a second a frame is 20 frames a second.
        EXPECT_EQ(d.delays, (std::vector<int>{5, 5}));
        const auto& first = d.rgb[0];
        EXPECT_GT(first[0], 200) << "top left is red";
        EXPECT_LT(first[1], 30);
        // The last three bytes are the bottom right pixel, and blue is the third of them.
        const size_t bottom = first.size() - 3;
        EXPECT_NEAR(first[bottom + 2], 200, 8) << "bottom right is blue";
        EXPECT_NEAR(d.rgb[1][1], 200, 8) << "second frame green";
    }
}

TEST(GifClip, NothingHalfWrittenIsLeftUnderTheName)
{
    EXPECT_FALSE(GifClip::Create("/nonexistent-dir/clip.gif", 5));

    const auto path = Scratch("empty.gif");
    auto clip = GifClip::Create(path, 5);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->Finish()) << "no frame, no clip";
    // The files are looked for once the clip object is gone, so whatever it does on destruction is
    // included.
    clip.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
}

TEST(GifClip, ABotRoundExportsAClipOfTheDuelMoving)
{
    const auto dir = std::filesystem::path(SD_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(dir);
    const auto path = dir / "clip_bot_round.gif";
    // The artifacts folder outlives the run, so an older clip is removed before a new one is
    // expected.
    std::filesystem::remove(path);
    const auto data = std::filesystem::path(testing::TempDir()) / "gif-clip-data";
    std::filesystem::remove_all(data);
    CommandLine cl = CommandLine::Parse({"--headless", "--autoplay", "--rounds", "1", "--seed", "1", "--resolution",
                                         "320x180", "--data-dir", data.string(), "--export-gif", path.string()});
    ASSERT_EQ(cl.error, "");
    ASSERT_EQ(App(cl).Run(), 0);

    const Decoded d = Decode(path);
    EXPECT_EQ(d.width, 320);
    EXPECT_EQ(d.height, 180);
    EXPECT_TRUE(d.loops);
    // A round lasts seconds: at 20 frames a second, tens of frames.
    EXPECT_GE(d.frames, 40);
    // 600 frames at 20 a second are 30 s; the 40 above are 2 s.
    EXPECT_LE(d.frames, 600) << "at most 30 s";
    // The checks above let the test go on, so this one guards front() and the middle frame against
    // an empty list.
    ASSERT_GE(d.frames, 2);
    // Counts the pixels whose three channel differences add up to more than 60. Differences of 30,
    // 20 and 15 make 65 and count; 20 in each channel makes 60 and does not, which keeps small
    // palette shifts out.
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); i += 3)
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60 ? 1 : 0;
        return n;
    };
    // The picture has 320 * 180 = 57600 pixels, so about half a percent of them must change.
    EXPECT_GT(differing(d.rgb.front(), d.rgb[d.rgb.size() / 2]), 300u) << "the fighters move";
    EXPECT_LT(std::filesystem::file_size(path), 8u * 1024 * 1024) << "small enough to share";
    std::filesystem::remove_all(data);
}
