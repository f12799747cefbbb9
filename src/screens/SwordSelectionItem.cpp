/*
 * Sets up one sword of the carousel and links its button to the parent SwordSelection. ManualStart
 * finds the sword among the children, reads its name, and chooses between the normal and the
 * locked look from the save data; the later calls rely on the sword and the locked flag it stores.
 * Taps go to the select handler, while presses and drags go to the parent, which owns the
 * spinning.
 */
#include "screens/SwordSelectionItem.h"

#include "arena/tables/SaveData.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "fighters/Player.h"
#include "fighters/Sword.h"
#include "screens/LockedLook.h"
#include "screens/SwordSelection.h"

namespace {
// Sword templates lie along +z with the blade's flat facing x; on the arc a sword stands along
// the item's up axis with its flat towards the viewer.
const Engine::Quaternion kStandUpright =
    Engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f) * Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f);
} // namespace

void SwordSelectionItem::DescribeFields(Engine::FieldBuilder<SwordSelectionItem>& f)
{
    f.Field("button", &SwordSelectionItem::button)
        .Field("lockedMark", &SwordSelectionItem::lockedMark)
        .Field("equippedMark", &SwordSelectionItem::equippedMark);
}

void SwordSelectionItem::ManualStart(SwordSelection& newParent, SelectHandler select, const SaveData& saveData,
                                     const std::shared_ptr<Engine::Material>& bladeMaterial,
                                     const std::shared_ptr<Engine::Material>& lockedMaterial, float swordScale,
                                     Engine::Vector3 swordOffset)
{
    parent = &newParent;
    onSelect = std::move(select);
    sword = gameObject().GetComponentInChildren<Sword>(true);
    if (Sword* s = sword.get()) {
        if (button) {
            Engine::Transform& b = button->transform();
            const Engine::Vector3 p = b.localPosition();
            // Depth goes to the button and the sword below gets z = 0, so it is not counted twice.
            // An offset of (0, -200, -50) puts the button at z -50 and the sword at (0, -200, 0)
            // under it.
            b.SetLocalPosition({p.x, p.y, swordOffset.z});
        }
        Engine::Transform& t = s->transform();
        t.SetLocalPositionAndRotation({swordOffset.x, swordOffset.y, 0.0f}, kStandUpright);
        t.SetLocalScale(Engine::Vector3::one() * swordScale);
        // The scene object's name is the key looked up in the save data and later reported as the
        // choice, so renaming the object changes which sword it stands for.
        swordName = s->gameObject().name();
        if (saveData.IsUnlockedSword(swordName)) {
            s->ManualStart(bladeMaterial, nullptr);
        } else {
            // A locked sword is not started, which is why ManualUpdate has to skip it.
            ShowLocked(s->gameObject(), lockedMaterial);
            locked = true;
        }
    }
    if (lockedMark) lockedMark->SetActive(locked);
    // Testing the sword first keeps a slot without one from being marked, whatever name is saved.
    if (equippedMark) equippedMark->SetActive(sword && swordName == saveData.UsingSwordName());
    TryChangeBladeMaterial(bladeMaterial);
    if (Morvek::DownButton* b = button.get()) {
        b->ManualStart([this](const std::string&) {
            if (onSelect) onSelect(*this);
        });
        // The button receives the pointer events that land on it, so they are passed on: pressing
        // a sword brakes the arc and dragging it spins the arc, just as on the empty area around
        // it.
        b->DownCallback = [this](Engine::UI::PointerEventData&) {
            if (parent) parent->SetDown(true);
        };
        b->UpCallback = [this](Engine::UI::PointerEventData&) {
            if (parent) parent->SetDown(false);
        };
        b->DragCallback = [this](Engine::UI::PointerEventData& eventData) {
            if (parent) parent->OnDrag(eventData);
        };
        if (locked) b->SetEnabled(false);
    }
}

Sword* SwordSelectionItem::GetSword() const { return sword.get(); }

void SwordSelectionItem::ManualUpdate(float deltaTime)
{
    if (Sword* s = sword.get(); s && !locked) s->ManualUpdate(deltaTime);
}

void SwordSelectionItem::TryChangeBladeMaterial(const std::shared_ptr<Engine::Material>& bladeMaterial)
{
    // Applies to locked swords too, so a colour preview is sent to the whole carousel alike.
    if (Sword* s = sword.get()) s->SetBladeMaterial(bladeMaterial);
}

void SwordSelectionItem::SetAngle(float angle)
{
    // Replaces the angle rather than adding to it. This is the item's fixed place on the arc; the
    // turning happens in the parent's rotation centre.
    transform().SetLocalRotation(Engine::Quaternion::AngleAxis(angle, Engine::Vector3::forward()));
}
