#pragma once
// A parsed JSON file (key order kept).

#include "engine/scene/Asset.h"

#include <nlohmann/json.hpp>

namespace Engine {

class JsonAsset : public Asset {
public:
    static constexpr const char* AssetKind = "json";

    explicit JsonAsset(nlohmann::ordered_json value) : value_(std::move(value)) {}
    const nlohmann::ordered_json& value() const { return value_; }

private:
    nlohmann::ordered_json value_;
};

}  // namespace Engine
