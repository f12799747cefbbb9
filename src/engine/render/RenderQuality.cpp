/*
 * Loads render settings from JSON and forces them into supported ranges. FromJson starts from the
 * defaults, lets Read overwrite the fields that are present and convertible, and passes the result
 * through Sanitized, so one bad field does not cost the others.
 */
#include "engine/render/RenderQuality.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <type_traits>

namespace Engine {

RenderQuality RenderQuality::Sanitized() const
{
    RenderQuality q = *this;
    // Rounds down to a supported count: 8 becomes 4, 3 becomes 2, 0 or less becomes 1.
    q.msaaSamples = msaaSamples >= 4 ? 4 : (msaaSamples >= 2 ? 2 : 1);
    // Zero or less means off, while any positive size is raised to at least 256, so 100 becomes
    // 256.
    q.shadowResolution = shadowResolution <= 0 ? 0 : Mathf::Clamp(shadowResolution, 256, 4096);
    q.shadowCascades = shadowCascades >= 4 ? 4 : (shadowCascades >= 2 ? 2 : 1);
    // NaN and infinity fall back to the default instead of a limit: infinity gives 25, not 500.
    q.shadowDistance = std::isfinite(shadowDistance) ? Mathf::Clamp(shadowDistance, 1.0f, 500.0f) : 25.0f;
    q.renderScale = std::isfinite(renderScale) ? Mathf::Clamp(renderScale, 0.25f, 2.0f) : 1.0f;
    return q;
}

namespace {

template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out, std::string_view asset)
{
    auto it = j.find(key);
    if (it == j.end()) return;
    // A number beyond int (1e40) has no int value: converting it would be undefined.
    if constexpr (std::is_same_v<T, int>) {
        // Negated so that NaN, which fails every comparison, is refused too. Values that are not
        // numbers pass on to the conversion below, which reports them.
        if (it->is_number() && !(std::abs(it->get<double>()) < 2147483648.0)) {
            Log::Warning(fmt::format("RenderQuality {}: field {} is out of range, default kept", asset, key));
            return;
        }
    }
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::Warning(fmt::format("RenderQuality {}: field {} has the wrong type, default kept", asset, key));
    }
}

}  // namespace

RenderQuality RenderQuality::FromJson(std::string_view text, std::string_view assetName)
{
    RenderQuality q;
    q.name = std::string(assetName);
    // With exceptions off, a syntax error gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(fmt::format("RenderQuality {}: not a JSON object, defaults used", assetName));
        return q;
    }
    Read(j, "msaaSamples", q.msaaSamples, assetName);
    Read(j, "shadowResolution", q.shadowResolution, assetName);
    Read(j, "shadowCascades", q.shadowCascades, assetName);
    Read(j, "shadowDistance", q.shadowDistance, assetName);
    Read(j, "renderScale", q.renderScale, assetName);
    Read(j, "glow", q.glow, assetName);
    return q.Sanitized();
}

}  // namespace Engine
