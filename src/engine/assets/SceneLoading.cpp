#include "engine/assets/SceneLoading.h"

#include "engine/assets/PrefabFormat.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Scene LoadSceneAdditive(std::string_view path)
{
    auto asset = Resources::Load<SceneAsset>(path);
    if (!asset) return Scene();
    const std::string file = Resources::Locate(path, SceneAsset::AssetKind)->string();
    auto roots = ReadSceneObjects(asset->document(), file);
    const size_t slash = path.rfind('/');
    Scene scene = SceneManager::CreateScene(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    // Fields and references are all filled before the first object wakes; roots wake in file order.
    for (auto& root : roots) SceneManager::AddRootObject(scene, std::move(root));
    return scene;
}

}  // namespace Engine
