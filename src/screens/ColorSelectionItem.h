#pragma once
// One blade colour under the carousel: a button with the colour's crystal. A tap previews the
// colour on every sword; a locked colour shows the locked material and refuses presses.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "input/DownButton.h"
#include "screens/Crystal.h"

#include <functional>
#include <memory>
#include <string>

class SaveData;

class ColorSelectionItem final : public Engine::Component {
public:
    using SelectHandler = std::function<void(ColorSelectionItem&)>;

    Engine::Handle<Morvek::DownButton> button;
    std::string bladeMaterialName;
    Engine::Handle<Crystal> crystal;
    // Shown under the colour the swords show: the one in use, then the last one tapped.
    Engine::Handle<Engine::SceneObject> selectedMark;
    static void DescribeFields(Engine::FieldBuilder<ColorSelectionItem>& f);

    void ManualStart(SelectHandler onSelect, const SaveData& saveData,
                     const std::shared_ptr<Engine::Material>& lockedMaterial);
    void ManualUpdate(float deltaTime);
    void ShowSelected(bool selected);

    const std::string& BladeMaterialName() const { return bladeMaterialName; }
    bool Locked() const { return locked; }

private:
    SelectHandler onSelect;
    bool locked = false;
};
