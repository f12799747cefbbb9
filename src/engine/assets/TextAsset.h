#pragma once
// A file's contents as loaded: text for "text" requests, raw bytes for "bytes" requests.

#include "engine/scene/Asset.h"

#include <string>

namespace Engine {

class TextAsset : public Asset {
public:
    static constexpr const char* AssetKind = "text";

    explicit TextAsset(std::string data) : data_(std::move(data)) {}
    std::string_view TypeName() const override { return "TextAsset"; }
    const std::string& text() const { return data_; }
    const std::string& bytes() const { return data_; }

private:
    std::string data_;
};

}  // namespace Engine
