/*
 * Maps a blade material's name to a colour slot, gives the matching material to a mesh renderer
 * and turns that renderer a little on each update. ManualStart either installs the override or
 * goes through SetColor, which gets its slot from ColorIndex. ManualUpdate depends on neither and
 * works from angularVelocity alone.
 */
#include "screens/Crystal.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

#include <array>

void Crystal::DescribeFields(Engine::FieldBuilder<Crystal>& f)
{
    f.Field("renderer", &Crystal::renderer)
        .Field("materials", &Crystal::materials)
        .Field("angularVelocity", &Crystal::angularVelocity);
}

int Crystal::ColorIndex(std::string_view bladeMaterialName)
{
    // The order is the index into materials, so the two must change together. The search is
    // case-sensitive and the earliest word here wins: "RedBlue" gives 0, not 3.
    static constexpr std::array<std::string_view, 5> words{"Blue", "Green", "Purple", "Red", "Yellow"};
    for (size_t i = 0; i < words.size(); ++i) {
        if (bladeMaterialName.find(words[i]) != std::string_view::npos) return static_cast<int>(i);
    }
    return 0;
}

void Crystal::ManualStart(std::string_view bladeMaterialName, std::shared_ptr<Engine::Material> materialOverride)
{
    if (materialOverride) {
        if (renderer) renderer->SetSharedMaterial(std::move(materialOverride));
        return;
    }
    SetColor(bladeMaterialName);
}

void Crystal::SetColor(std::string_view bladeMaterialName)
{
    const size_t index = static_cast<size_t>(ColorIndex(bladeMaterialName));
    if (!renderer) return;
    // With a short list or an empty slot the renderer keeps the material it had.
    if (index >= materials.size() || !materials[index]) {
        Engine::Log::Warning(fmt::format("Crystal: no material for colour {} ({})", index, bladeMaterialName));
        return;
    }
    renderer->SetSharedMaterial(materials[index]);
}

void Crystal::ManualUpdate(float deltaTime)
{
    if (!renderer) return;
    const float rate = angularVelocity.magnitude();
    // A rate this small has no usable axis: the gem stands still.
    if (rate <= 1e-5f) return;
    Engine::Transform& t = renderer->transform();
    // The new turn goes on the left, so the axis stays fixed in the parent's frame. At 90 degrees
    // per second, a 0.5 s step turns 45.
    t.SetLocalRotation(Engine::Quaternion::AngleAxis(rate * deltaTime, angularVelocity / rate) * t.localRotation());
}
