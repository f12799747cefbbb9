#pragma once
// The lab's output: one "name: value" line per figure.

#include <fmt/format.h>

#include <string_view>

inline void PrintFigure(std::string_view name, double value) { fmt::print("{}: {:.6g}\n", name, value); }
