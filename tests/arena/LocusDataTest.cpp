/*
 * Checks how a path of points is stored and read back, as bytes and as JSON. The binary form is a
 * four-byte count, low byte first, followed by three 16-bit codes for each point, so a path of n
 * points takes 4 + 6n bytes. Both readers return an optional: an empty one means the input was
 * refused, which differs from a path without points. Paths that are too long are cut with a log
 * message, while coordinates out of reach refuse the whole path.
 */
#include "arena/LocusData.h"

#include "../engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

// A file that cannot be opened gives an empty vector, which the size checks of the callers then
// catch.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(LocusData, HalfCodesRoundTripAsTheFormatDefines)
{
    struct Case {
        float written;
        double read;
    };
    // The values fit (1 + m / 1023) * 2^(e - 15), with the mantissa divided by 1023 and not 1024:
    // -2.5 has e = 16 and m = 256, which reads as -2.500488. Code 0 therefore reads as 2^-15, not
    // as zero, and keeps its sign. A value too large keeps its mantissa under the highest exponent
    // it may have: 100000 comes back as about 50000.8.
    const Case cases[] = {
        {0.0f, 0.000030517578125}, {-0.0f, -0.000030517578125}, {1.0f, 1.0}, {0.5f, 0.5}, {-2.0f, -2.0},
        {0.1f, 0.10001221299171448}, {100000.0f, 50000.828125}, {-2.5f, -2.500488758087158},
    };
    for (const Case& c : cases) EXPECT_EQ(LocusData::FromHalf(LocusData::ToHalf(c.written)), c.read) << c.written;
    EXPECT_EQ(LocusData::FromHalf(0x3C00), 1.0f);
    EXPECT_EQ(LocusData::FromHalf(0x0000), 0.000030517578125f);
    EXPECT_EQ(LocusData::FromHalf(0x8000), -0.000030517578125f);
    EXPECT_EQ(LocusData::ToHalf(-2.5f), 0xC100);
}

TEST(LocusData, BinaryFileRoundTrip)
{
    auto path = std::filesystem::temp_directory_path() / "locus_roundtrip_bin.bytes";
    // Powers of two have an empty mantissa and come back exactly, which allows the plain
    // comparison of z further down.
    LocusData data{{{1.0f, 0.5f, -2.0f}, {0.25f, 4.0f, 8.0f}}};
    ASSERT_TRUE(data.WriteBinaryFile(path));
    std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 4u + 6u * 2u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 0x00);  // 1.0 is 0x3C00, low byte first
    EXPECT_EQ(bytes[5], 0x3C);
    auto back = LocusData::ReadBinary(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->points.size(), 2u);
    EXPECT_EQ(back->points[1].z, 8.0f);

    // An empty path is valid and is written as its count alone. The same file is used again, so a
    // size of 4 also shows that the 16 bytes from before are gone.
    LocusData empty;
    ASSERT_TRUE(empty.WriteBinaryFile(path));
    EXPECT_EQ(ReadAll(path).size(), 4u);
    auto none = LocusData::ReadBinary(ReadAll(path));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->points.empty());
    std::filesystem::remove(path);
}

TEST(LocusData, UnreadableBinaryIsRefused)
{
    const std::vector<std::vector<uint8_t>> bad = {
        {},                                  // no count
        {1, 0},                              // short count
        {0xFF, 0xFF, 0xFF, 0xFF},            // count -1
        {2, 0, 0, 0, 0, 0x3C, 0, 0x3C, 0},   // two points promised, less than one given
    };
    for (const auto& bytes : bad) EXPECT_FALSE(LocusData::ReadBinary(bytes)) << bytes.size();
}

// Builds a file image in which every coordinate has the same code. Shifting writes the count low
// byte first whatever the machine's own order: 5000 is 0x1388 and becomes 88 13 00 00. The count
// must not be negative, as it sets the size of the vector.
std::vector<uint8_t> Binary(int32_t count, uint16_t code)
{
    std::vector<uint8_t> bytes(4 + 6 * static_cast<size_t>(count));
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
    for (size_t k = 4; k < bytes.size(); k += 2) {
        bytes[k] = static_cast<uint8_t>(code & 0xFF);
        bytes[k + 1] = static_cast<uint8_t>(code >> 8);
    }
    return bytes;
}

// x is pasted in as text, so a case can hold a number that no float could carry, such as 1e39.
std::string Json(int count, const std::string& x)
{
    std::string text = R"({"points": [)";
    for (int k = 0; k < count; ++k) text += std::string(k ? "," : "") + R"({"x": )" + x + R"(, "y": 1, "z": 0})";
    return text + "]}";
}

TEST(LocusData, LongPathsAreCutAndAbsurdCoordinatesRefusedInBothForms)
{
    // Code 0x7FFF reads as 2 * 2^16 = 131072 and is refused, while -999.5 is accepted, so the
    // limit lies between the two. The last case has over 15 million digits in only three points:
    // it is turned down for its length, not for its point count.
    const struct {
        const char* what;
        // A function and not a ready result, so that the read happens while this case's LogCapture
        // is listening.
        std::function<std::optional<LocusData>()> read;
        size_t points;  // 0: refused
        const char* logged;
    } cases[] = {
        {"5000 binary points", [] { return LocusData::ReadBinary(Binary(5000, 0x3C00)); }, 4096,
         "5000 points; only the first 4096 are used."},
        {"5000 JSON points", [] { return LocusData::ParseJson(Json(5000, "1")); }, 4096,
         "5000 points; only the first 4096 are used."},
        {"the largest half code", [] { return LocusData::ReadBinary(Binary(3, 0x7FFF)); }, 0, "the path is refused"},
        {"the most negative half code", [] { return LocusData::ReadBinary(Binary(3, 0xFFFF)); }, 0, "is refused"},
        {"3e38", [] { return LocusData::ParseJson(Json(3, "3e38")); }, 0, "the path is refused"},
        {"beyond float", [] { return LocusData::ParseJson(Json(3, "1e39")); }, 0, "the path is refused"},
        {"within reach", [] { return LocusData::ParseJson(Json(3, "-999.5")); }, 3, nullptr},
        {"a text longer than any path", [] { return LocusData::ParseJson(Json(3, std::string(5 << 20, '1'))); }, 0,
         "bytes of json, more than 4096 points take; the path is refused."},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const std::optional<LocusData> data = c.read();
        EXPECT_EQ(data ? data->points.size() : 0u, c.points) << c.what;
        bool logged = false;
        for (const auto& [type, text] : log.entries) logged = logged || (c.logged && text.find(c.logged) != std::string::npos);
        EXPECT_EQ(logged, c.logged != nullptr) << c.what;
    }
}

TEST(LocusData, TheFileMustHoldTheHeaderAndEveryPointItCounts)
{
    // A whole three-point file is 4 + 3 * 6 = 22 bytes; one cut short by a few bytes is refused,
    // also when what is left would do for the points alone (18 bytes).
    auto path = std::filesystem::temp_directory_path() / "locus_sizes_bin.bytes";
    ASSERT_TRUE((LocusData{{{1, 2, 3}, {4, 5, 6}, {7, 8, 16}}}.WriteBinaryFile(path)));
    const std::vector<uint8_t> whole = ReadAll(path);
    std::filesystem::remove(path);
    ASSERT_EQ(whole.size(), 22u);
    // At 16 bytes the header and two whole points are there, yet the count says three: the file is
    // refused rather than read as a shorter path.
    const struct {
        size_t size;
        bool read;
    } cases[] = {{22, true}, {21, false}, {20, false}, {19, false}, {18, false}, {16, false}};
    for (const auto& c : cases) {
        const auto data = LocusData::ReadBinary(std::span(whole).first(c.size));
        EXPECT_EQ(data.has_value(), c.read) << c.size << " bytes";
        if (data) {
            EXPECT_EQ(data->points.back().z, 16.0f);
        }
    }
}

TEST(LocusData, JsonForm)
{
    auto data = LocusData::ParseJson(R"({"points":[{"x":1,"y":2,"z":3},{"x":-1.5,"y":0,"z":0}]})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->points.size(), 2u);
    EXPECT_EQ(data->points[1].x, -1.5f);
    // What ToJson writes must be readable by ParseJson.
    auto again = LocusData::ParseJson(data->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->points.size(), 2u);
    // Three kinds of refusal: text that breaks off, points that are not an array, and a root that
    // is not an object.
    EXPECT_FALSE(LocusData::ParseJson("{\"points\": [1, 2"));
    EXPECT_FALSE(LocusData::ParseJson("{\"points\": 3}"));
    EXPECT_FALSE(LocusData::ParseJson("[]"));
}
