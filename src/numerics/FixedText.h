#pragma once
// Fixed-point text of numbers and vectors, independent of the process locale. A value that is exactly
// a midpoint rounds away from zero (0.0625 with three decimals is "0.063"), as the game's text forms
// have always read; any other value rounds to the nearer text of its exact binary value (1.0005 is
// 1.000499... and gives "1.000").

#include "engine/math/Vector3.h"

#include <string>

namespace Morvek {

// "1.250" for (1.25, 3).
std::string FixedText(double value, int decimals);
// "(1.000, 2.000, 3.000)" for ((1, 2, 3), 3).
std::string FixedText(Engine::Vector3 value, int decimals);

}  // namespace Morvek
