/*
 * Converts a stored stroke between points in memory and its two stored forms, a compact binary one
 * and JSON. Both readers work alike: they test the input's size and shape, cut the point list to
 * the allowed length, and pass the result through one shared coordinate check, so a caller gets
 * either a usable path or an empty optional with a logged reason. The writers apply neither the
 * length cut nor the coordinate check. Binary coordinates go through a 16-bit float code, so a
 * round trip loses precision, and zero comes back as a tiny positive or negative number.
 */
#include "arena/LocusData.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <fstream>

namespace {

void PutLe16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t GetLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// More points than a path may hold are logged and left out.
size_t KeptPoints(uint64_t count, const char* reader)
{
    if (count <= LocusData::MaxPoints) return static_cast<size_t>(count);
    Engine::Log::Warning(fmt::format("{} : {} points; only the first {} are used.", reader, count, LocusData::MaxPoints));
    return LocusData::MaxPoints;
}

// A point no stroke on the screen can give (not finite, or far outside any arena) refuses the path.
std::optional<LocusData> Checked(LocusData data, const char* reader)
{
    for (size_t k = 0; k < data.points.size(); ++k) {
        const Engine::Vector3& p = data.points[k];
        for (float c : {p.x, p.y, p.z}) {
            // A coordinate of exactly MaxCoordinate still passes. Codes read from binary always
            // decode to finite numbers, so for them only the range test can fail.
            if (std::isfinite(c) && std::fabs(c) <= LocusData::MaxCoordinate) continue;
            Engine::Log::Error(fmt::format("{} : point {} is ({}, {}, {}), beyond {}; the path is refused.", reader, k,
                                           p.x, p.y, p.z, LocusData::MaxCoordinate));
            return std::nullopt;
        }
    }
    return data;
}

}  // namespace

uint16_t LocusData::ToHalf(float x)
{
    uint32_t b = std::bit_cast<uint32_t>(x);
    int e = static_cast<int>((b >> 23) & 0xFF);
    // Single precision biases its exponent by 127 and the code by 15, hence the offset of 112.
    // Exponents outside 112 to 142 are clamped while the mantissa is kept: 0.0 has exponent 0,
    // becomes code 0 and decodes to 2^-15, about 0.00003.
    e = e < 112 ? 112 : (e > 142 ? 142 : e);
    // The low 13 mantissa bits are cut off, not rounded. 1.0 has exponent 127 and an empty
    // mantissa, which gives 0x3C00.
    return static_cast<uint16_t>(((b >> 31) << 15) | (static_cast<uint32_t>(e - 112) << 10) | ((b >> 13) & 0x3FF));
}

float LocusData::FromHalf(uint16_t code)
{
    uint32_t s = (code >> 15) & 1u, e = (code >> 10) & 0x1Fu, m = code & 0x3FFu;
    // The 10 mantissa bits are laid down twice and their top 3 once more, filling all 23 bits.
    // 0x3C00 has exponent 15, becomes 127 again and decodes to exactly 1.0.
    uint32_t b = (s << 31) | ((e + 112) << 23) | (m << 13) | (m << 3) | (m >> 7);
    return std::bit_cast<float>(b);
}

std::optional<LocusData> LocusData::ReadBinary(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 4) {
        Engine::Log::Error(fmt::format("LocusData.ReadBinary : {} bytes, too short for a point count.", bytes.size()));
        return std::nullopt;
    }
    uint32_t raw = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                   (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    int32_t count = std::bit_cast<int32_t>(raw);
    if (count < 0) {
        Engine::Log::Error(fmt::format("LocusData.ReadBinary : negative point count {}.", count));
        return std::nullopt;
    }
    // Computed in 64 bits because six times a large count would overflow 32. Two points need 16
    // bytes; bytes beyond the need are ignored.
    uint64_t need = 4 + 6ull * static_cast<uint64_t>(count);
    if (bytes.size() < need) {
        Engine::Log::Error(
            fmt::format("LocusData.ReadBinary : {} points need {} bytes, got {}.", count, need, bytes.size()));
        return std::nullopt;
    }
    LocusData data;
    // The size test above uses the full stored count, so a file announcing 5000 points must hold
    // all 30004 bytes even though only the first 4096 are decoded.
    const size_t kept = KeptPoints(static_cast<uint64_t>(count), "LocusData.ReadBinary");
    data.points.reserve(kept);
    for (size_t k = 0; k < kept; ++k) {
        const uint8_t* p = bytes.data() + 4 + 6 * k;
        data.points.emplace_back(FromHalf(GetLe16(p)), FromHalf(GetLe16(p + 2)), FromHalf(GetLe16(p + 4)));
    }
    return Checked(std::move(data), "LocusData.ReadBinary");
}

bool LocusData::WriteBinaryFile(const std::filesystem::path& path) const
{
    std::vector<uint8_t> out;
    out.reserve(4 + 6 * points.size());
    uint32_t count = static_cast<uint32_t>(points.size());
    // Low byte first, whatever the machine's own byte order: 300 points are written as 44, 1, 0,
    // 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(count >> (8 * i)));
    for (const Engine::Vector3& p : points) {
        PutLe16(out, ToHalf(p.x));
        PutLe16(out, ToHalf(p.y));
        PutLe16(out, ToHalf(p.z));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state and turns the write into a no-op, so this
    // test catches that case too.
    if (!file) {
        Engine::Log::Error("LocusData.WriteBinaryFile : can't write " + path.string());
        return false;
    }
    return true;
}

std::optional<LocusData> LocusData::ParseJson(std::string_view text)
{
    // Parsing holds the whole document in memory, ten times its text: a text far longer than
    // MaxPoints points take is refused before.
    if (text.size() > MaxJsonBytes) {
        Engine::Log::Error(fmt::format("LocusData : {} bytes of json, more than {} points take; the path is refused.",
                                       text.size(), MaxPoints));
        return std::nullopt;
    }
    // With exceptions switched off, malformed text yields a discarded value, which the next test
    // turns into a refusal.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Engine::Log::Error("LocusData : can't parse json.");
        return std::nullopt;
    }
    LocusData data;
    auto it = j.find("points");
    // An object without "points" is a valid, empty path, not a failure.
    if (it == j.end()) return data;
    if (!it->is_array()) {
        Engine::Log::Error("LocusData : \"points\" is not an array.");
        return std::nullopt;
    }
    const size_t kept = KeptPoints(it->size(), "LocusData");
    for (const nlohmann::json& p : *it) {
        // Tested before the element is looked at, so entries past the limit are not checked for
        // their type.
        if (data.points.size() == kept) break;
        if (!p.is_object()) {
            Engine::Log::Error("LocusData : a point is not an object.");
            return std::nullopt;
        }
        auto coord = [&p](const char* key) {
            auto c = p.find(key);
            // A missing or non-numeric coordinate counts as 0, so a point may leave out its z.
            return c != p.end() && c->is_number() ? c->get<float>() : 0.0f;
        };
        data.points.emplace_back(coord("x"), coord("y"), coord("z"));
    }
    return Checked(std::move(data), "LocusData");
}

std::string LocusData::ToJson() const
{
    nlohmann::ordered_json pts = nlohmann::ordered_json::array();
    for (const Engine::Vector3& p : points) pts.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}});
    nlohmann::ordered_json j;
    j["points"] = pts;
    return Engine::Json::Dump(j, 4);
}
