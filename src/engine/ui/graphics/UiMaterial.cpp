/*
 * Looks up a material's named shader values; a name that was never set gives a clear colour or a
 * shared empty array.
 */
#include "engine/ui/graphics/UiMaterial.h"

namespace Engine::UI {

Color UiMaterial::GetColor(std::string_view name) const
{
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::clear() : it->second;
}

const std::vector<Vector4>& UiMaterial::GetVectorArray(std::string_view name) const
{
    static const std::vector<Vector4> none;
    auto it = vectorArrays_.find(name);
    return it == vectorArrays_.end() ? none : it->second;
}

}  // namespace Engine::UI
