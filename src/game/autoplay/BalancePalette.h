#pragma once
// The balance page's colours, shared by its charts and its text so a legend chip matches its bars.

#include <cstdint>

struct BalanceColour {
    uint8_t r, g, b;
    const char* hex; // the same colour for the page's style sheet
};

namespace BalancePalette {
inline constexpr BalanceColour Background{255, 255, 255, "#ffffff"};
inline constexpr BalanceColour Ink{51, 56, 64, "#333840"};
inline constexpr BalanceColour Grid{226, 229, 234, "#e2e5ea"};
inline constexpr BalanceColour Win{46, 158, 91, "#2e9e5b"};
inline constexpr BalanceColour Defeat{214, 69, 65, "#d64541"};
inline constexpr BalanceColour Draw{232, 168, 37, "#e8a825"};
inline constexpr BalanceColour Hero{59, 120, 200, "#3b78c8"};
inline constexpr BalanceColour Enemy{142, 91, 208, "#8e5bd0"};
inline constexpr BalanceColour TooHard{252, 225, 224, "#fce1e0"};
inline constexpr BalanceColour TooEasy{222, 236, 252, "#deecfc"};
inline constexpr BalanceColour Box{205, 222, 242, "#cddef2"};
} // namespace BalancePalette
