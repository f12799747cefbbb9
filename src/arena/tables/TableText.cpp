/*
 * Fetches a table's text in three steps, each able to end with none: locate the file, load it as a
 * text asset, refuse empty text.
 */
#include "arena/tables/TableText.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace TableText {

std::optional<std::string> Read(std::string_view path, std::string_view emptyMessage)
{
    if (!Engine::Resources::Locate(path, Engine::TextAsset::AssetKind)) return std::nullopt;
    auto asset = Engine::Resources::Load<Engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    if (asset->text().empty()) {
        Engine::Log::Error(emptyMessage);
        return std::nullopt;
    }
    return asset->text();
}

}  // namespace TableText
