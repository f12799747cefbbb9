#pragma once
// Base of everything Resources loads (text, prefabs, materials, clips...). Shared by
// std::shared_ptr; components refer to assets through shared_ptr fields, which content
// writes as resource paths.

#include <string>
#include <string_view>

namespace Engine {

class Asset {
public:
    virtual ~Asset() = default;

    // What kind of thing it is, for messages ("TextAsset", "AudioClip").
    virtual std::string_view TypeName() const { return "Asset"; }

    // The path it was requested under ("Swords/Katana"); empty for assets made in code.
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

}  // namespace Engine
