#pragma once
// A scene file, parsed; its objects are built each time it is loaded (SceneLoading.h). Apart
// from the loading code, include SceneLoading.h: this one brings the JSON library along.

#include "engine/assets/SceneLoading.h"
#include "engine/scene/Asset.h"

#include <nlohmann/json.hpp>

namespace Engine {

class SceneAsset : public Asset {
public:
    static constexpr const char* AssetKind = SceneKind;

    explicit SceneAsset(nlohmann::ordered_json document) : document_(std::move(document)) {}
    const nlohmann::ordered_json& document() const { return document_; }

private:
    nlohmann::ordered_json document_;
};

}  // namespace Engine
