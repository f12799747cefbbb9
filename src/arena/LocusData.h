#pragma once
// A stored stroke: the enemy's sword path as authored on the plane z = 0.
// Binary form: int32 count N, then N × (x, y, z) 16-bit codes, little-endian, exactly 4 + 6N bytes.
// The 16-bit code is the format's own float (no zero, no subnormals, no infinities, no NaN):
// sign, 5-bit exponent biased by 15, 10-bit mantissa repeated to fill single precision.

#include "engine/math/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct LocusData {
    // What a stored path may hold: a stroke of over a minute at one sample a frame, drawn within
    // a few units of the fighters. Readers keep the first MaxPoints points (logged) and refuse a
    // path with a coordinate that is not finite or beyond MaxCoordinate (logged).
    static constexpr size_t MaxPoints = 4096;
    static constexpr float MaxCoordinate = 1000.0f;
    static constexpr size_t MaxJsonBytes = 4u << 20;

    std::vector<Engine::Vector3> points;

    // Parses the binary form. A negative count or fewer bytes than the count needs is refused
    // with a log line naming the reason; the result is then empty.
    static std::optional<LocusData> ReadBinary(std::span<const uint8_t> bytes);
    // Creates or overwrites the file; false (and a log line) when it cannot be written.
    bool WriteBinaryFile(const std::filesystem::path& path) const;

    static uint16_t ToHalf(float x);
    static float FromHalf(uint16_t code);

    // JSON form: {"points": [{"x": .., "y": .., "z": ..}, ...]}. Failures are logged; a text
    // longer than MaxJsonBytes is refused unread.
    static std::optional<LocusData> ParseJson(std::string_view text);
    std::string ToJson() const;
};
