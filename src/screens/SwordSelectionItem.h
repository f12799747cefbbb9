#pragma once
// One sword on the carousel's arc: a copy of a sword template under the item's button, shown
// large in front of the canvas. A locked sword is drawn in the locked material, has no trail
// and its button refuses presses; an unlocked one runs its trail as the arc turns.

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "input/DownButton.h"

#include <functional>
#include <memory>
#include <string>

class SaveData;
class Sword;
class SwordSelection;

class SwordSelectionItem final : public Engine::Component {
public:
    using SelectHandler = std::function<void(SwordSelectionItem&)>;

    Engine::Handle<Morvek::DownButton> button;
    // Captions under the sword, each shown only when it applies: locked, or the one in use.
    Engine::Handle<Engine::SceneObject> lockedMark;
    Engine::Handle<Engine::SceneObject> equippedMark;
    static void DescribeFields(Engine::FieldBuilder<SwordSelectionItem>& f);

    // swordOffset: x and y place the sword on its button, z moves the button towards the viewer.
    void ManualStart(SwordSelection& parent, SelectHandler onSelect, const SaveData& saveData,
                     const std::shared_ptr<Engine::Material>& bladeMaterial,
                     const std::shared_ptr<Engine::Material>& lockedMaterial, float swordScale,
                     Engine::Vector3 swordOffset);
    void ManualUpdate(float deltaTime);
    void TryChangeBladeMaterial(const std::shared_ptr<Engine::Material>& bladeMaterial);
    void SetAngle(float angle);

    const std::string& SwordName() const { return swordName; }
    bool Locked() const { return locked; }
    Sword* GetSword() const;

private:
    std::string swordName;
    Engine::Handle<SwordSelection> parent;
    SelectHandler onSelect;
    Engine::Handle<Sword> sword;
    bool locked = false;
};
