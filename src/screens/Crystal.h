#pragma once
// The turning gem that shows a blade colour, on the sword carousel and on the reward screen.
// Its materials are indexed by colour: the first of "Blue", "Green", "Purple", "Red", "Yellow"
// that a blade material's name contains (none of them: the first).

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <memory>
#include <string_view>
#include <vector>

class Crystal final : public Engine::Component {
public:
    Engine::Handle<Engine::MeshRenderer> renderer;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    // Spin axis times spin rate, degrees per second.
    Engine::Vector3 angularVelocity;
    static void DescribeFields(Engine::FieldBuilder<Crystal>& f);

    static int ColorIndex(std::string_view bladeMaterialName);

    // A given override is shown instead of the colour (a locked colour).
    void ManualStart(std::string_view bladeMaterialName, std::shared_ptr<Engine::Material> materialOverride);
    void SetColor(std::string_view bladeMaterialName);
    void SetColor(const Engine::Material& bladeMaterial) { SetColor(bladeMaterial.name); }
    void ManualUpdate(float deltaTime);
};
