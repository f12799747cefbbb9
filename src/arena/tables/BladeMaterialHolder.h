#pragma once
// The blade materials the game knows, looked up by name ("BlueBlade").

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <memory>
#include <string_view>
#include <vector>

class BladeMaterialHolder final : public Engine::Component {
public:
    std::vector<std::shared_ptr<Engine::Material>> materials;
    static void DescribeFields(Engine::FieldBuilder<BladeMaterialHolder>& f);

    // The first material with that name, or none.
    std::shared_ptr<Engine::Material> Find(std::string_view name) const;
};
