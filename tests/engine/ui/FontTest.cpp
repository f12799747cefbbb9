// Fonts from content: a damaged font that claims a glyph far larger than a letter gets that
// glyph left blank with a warning, instead of growing the atlas without end.

#include "engine/ui/graphics/Font.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontTest, AGlyphLargerThanTheAtlasIsLeftBlankWithAWarning)
{
    std::vector<std::string> warnings;
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string& text) {
        if (type == Engine::LogType::Warning) warnings.push_back(text);
    });
    // Found by fuzzing: one outline scaled to tens of thousands of pixels at 24 px.
    auto font = Engine::UI::Font::FromBytes(ReadFile(SD_SOURCE_DIR "/fuzz/corpus/font/huge_glyph.ttf"), "Huge");
    ASSERT_NE(font, nullptr);
    bool blank = false;
    for (char32_t letter : {U'A', U'g'}) {
        const Engine::UI::Glyph& glyph = font->GetGlyph(letter, 24);
        blank = blank || (glyph.uv.width == 0.0f && (glyph.width > 510.0f || glyph.height > 4 * 24 + 16));
    }
    Engine::Log::Unsubscribe(token);
    EXPECT_TRUE(blank);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("is not a usable"), std::string::npos) << warnings.front();
}

} // namespace
