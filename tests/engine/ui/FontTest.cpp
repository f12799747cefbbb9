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
    // Found by fuzzing: its "g" is an outline of 17987 x 31042 pixels at 24 px.
    auto font = Engine::UI::Font::FromBytes(ReadFile(SD_SOURCE_DIR "/fuzz/corpus/font/huge_glyph.ttf"), "Huge");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyph(U'g', 24).uv.width, 0.0f);
    Engine::Log::Unsubscribe(token);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("U+0067 is not a usable 17987x31042 bitmap"), std::string::npos) << warnings[0];
}

} // namespace
