#pragma once
// HUD art drawn from the UI font: a word or a digit as a white sprite, tinted by its image.
// The digits share one cell size (DejaVu's figures have one advance), so numbers line up.

#include "engine/ui/graphics/Font.h"
#include "engine/ui/graphics/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace TextSprite {

// Null when the font is missing. The sprite spans the pen advance and the font's full height.
std::shared_ptr<Engine::UI::Sprite> Make(Engine::UI::Font* font, std::u32string_view text, int pixelSize);
// "0" to "9", indexed by digit value; empty when the font is missing.
std::vector<std::shared_ptr<Engine::UI::Sprite>> Digits(Engine::UI::Font* font, int pixelSize);

}  // namespace TextSprite
