#pragma once
// A template object tree loaded from a prefab file (docs/CONTENT_FORMAT.md). The tree is
// detached: its components are filled in but never wake; copies made with Instantiate do.

#include "engine/scene/Asset.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"

#include <memory>

namespace Engine {

class Prefab : public Asset {
public:
    static constexpr const char* AssetKind = "prefab";

    explicit Prefab(std::unique_ptr<SceneObject> root) : root_(std::move(root)) {}
    const SceneObject& root() const { return *root_; }
    SceneObject& root() { return *root_; }

private:
    std::unique_ptr<SceneObject> root_;
};

inline SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false)
{
    return Instantiate(prefab.root(), parent, worldPositionStays);
}

}  // namespace Engine
