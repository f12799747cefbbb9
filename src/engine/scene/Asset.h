#pragma once
// Base of everything Resources loads (text, prefabs, materials, clips...). Shared by
// std::shared_ptr; components refer to assets through shared_ptr fields, which content
// writes as resource paths.

#include <string>

namespace Engine {

class Asset {
public:
    virtual ~Asset() = default;

    // The path it was requested under ("Swords/Katana"); empty for assets made in code.
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

}  // namespace Engine
