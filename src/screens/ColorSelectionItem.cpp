/*
 * Sets up one colour entry from the save data and passes taps on to the owner. ManualStart decides
 * the locked state first, because the look, the button and the crystal depend on it; afterwards
 * the owner drives ManualUpdate and moves the mark through ShowSelected.
 */
#include "screens/ColorSelectionItem.h"

#include "arena/tables/SaveData.h"
#include "engine/scene/SceneObject.h"
#include "screens/LockedLook.h"

void ColorSelectionItem::DescribeFields(Engine::FieldBuilder<ColorSelectionItem>& f)
{
    f.Field("button", &ColorSelectionItem::button)
        .Field("bladeMaterialName", &ColorSelectionItem::bladeMaterialName)
        .Field("crystal", &ColorSelectionItem::crystal)
        .Field("selectedMark", &ColorSelectionItem::selectedMark);
}

void ColorSelectionItem::ManualStart(SelectHandler select, const SaveData& saveData,
                                     const std::shared_ptr<Engine::Material>& lockedMaterial)
{
    onSelect = std::move(select);
    locked = !saveData.IsUnlockedBladeMaterial(bladeMaterialName);
    if (locked) ShowLocked(gameObject(), lockedMaterial);
    if (Morvek::DownButton* b = button.get()) {
        // The handler keeps a raw this, so the item must outlive any call to it. The button's
        // string is ignored.
        b->ManualStart([this](const std::string&) {
            if (onSelect) onSelect(*this);
        });
        if (locked) b->SetEnabled(false);
    }
    // A null material tells the crystal that the colour is not locked.
    if (crystal) crystal->ManualStart(bladeMaterialName, locked ? lockedMaterial : nullptr);
    ShowSelected(bladeMaterialName == saveData.UsingBladeMaterialName());
}

void ColorSelectionItem::ShowSelected(bool selected)
{
    if (selectedMark) selectedMark->SetActive(selected);
}

void ColorSelectionItem::ManualUpdate(float deltaTime)
{
    // A crystal hidden in the hierarchy is not updated.
    if (crystal && crystal->gameObject().activeInHierarchy()) crystal->ManualUpdate(deltaTime);
}
