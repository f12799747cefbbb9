/*
 * Runs a table of resolution texts through ParseResolution and checks the size returned or the
 * refusal.
 */
#include "engine/platform/WindowOptions.h"

#include <gtest/gtest.h>

using namespace Engine;

// Either case of x separates the sides. Signs, spaces, trailing text and missing sides are
// refused, and so are well-formed sizes out of range, such as 8x8.
TEST(ParseResolution, AcceptsWidthByHeightOnly)
{
    struct Case {
        const char* text;
        int width;  // 0: refused
        int height;
    } cases[] = {
        {"1280x720", 1280, 720}, {"640X480", 640, 480}, {"1920x1080", 1920, 1080},
        {"1280", 0, 0},          {"x720", 0, 0},        {"1280x", 0, 0},
        {"-1280x720", 0, 0},     {"1280x720p", 0, 0},   {"8x8", 0, 0},
        {"99999x720", 0, 0},     {"", 0, 0},            {"12 80x720", 0, 0},
    };
    for (const Case& c : cases) {
        auto r = ParseResolution(c.text);
        if (c.width == 0) {
            EXPECT_FALSE(r) << c.text;
        } else {
            ASSERT_TRUE(r) << c.text;
            EXPECT_EQ(r->width, c.width);
            EXPECT_EQ(r->height, c.height);
        }
    }
}
