#pragma once
// UTF-8 to code points. Malformed bytes become U+FFFD, so any text can be laid out.

#include <string>
#include <string_view>

namespace Engine::UI {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine::UI
